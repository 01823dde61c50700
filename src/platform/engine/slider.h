#pragma once

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/pointer_handler.h"

namespace engine {

class GameObject;
class Image;

// A horizontal value bar: `fill` (an image) shows the value as its horizontal fill amount, and a
// drag across the object's box sets the value when interactable.
class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  Image* fill = nullptr;
  GameObject* handle = nullptr;

  float value() const { return value_; }
  float normalizedValue() const;
  void SetValue(float v);
  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }

  void OnPointerDown(const PointerEvent& e) override { DragTo(e.position); }
  void OnDrag(const PointerEvent& e) override { DragTo(e.position); }

 private:
  void DragTo(Vec2 canvasPoint);
  void Refresh();
  float value_ = 0;
  std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
