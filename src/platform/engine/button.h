#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/pointer_handler.h"

namespace engine {

// A pressable object: listeners run when a press is released over it while it is interactable.
class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  float pressedScale = 0.94f;  // the pressed look

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // What a click does, for code that presses a button itself.
  void Press();

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void ModifyContext(DrawContext& context) override;

 private:
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
  bool dragged_ = false;
};

}  // namespace engine
