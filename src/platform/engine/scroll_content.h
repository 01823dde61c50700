#pragma once

#include "platform/engine/component.h"
#include "platform/engine/pointer_handler.h"

namespace engine {

class GameObject;

// A scroll view: the object's box is the viewport that clips `content`, which a drag moves along
// the vertical (or horizontal) axis within its bounds, gliding on after release.
class ScrollContent : public Component, public PointerHandler {
 public:
  GameObject* content = nullptr;
  bool vertical = true;
  float deceleration = 0.135f;  // velocity kept per second

  // 0 shows the start (top or left) of the content, 1 its end.
  float normalizedPosition() const;
  float Overflow() const;  // how far the content can move
  void SetNormalizedPosition(float t);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void Update() override;
  void ModifyContext(DrawContext& context) override;

 private:
  void Clamp();
  float velocity_ = 0;
  bool dragging_ = false;
};

}  // namespace engine
