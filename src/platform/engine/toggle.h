#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/pointer_handler.h"

namespace engine {

class GameObject;

// An on/off switch. `graphic` (the check mark) is shown while on; `offGraphic`, if any, while off.
class Toggle : public Component, public PointerHandler {
 public:
  bool interactable = true;
  GameObject* graphic = nullptr;
  GameObject* offGraphic = nullptr;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);             // notifies listeners when it changes
  void SetIsOnWithoutNotify(bool on);
  void AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }

  void Start() override { Refresh(); }
  void OnPointerClick(const PointerEvent& e) override;

 private:
  void Refresh();
  bool isOn_ = true;
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace engine
