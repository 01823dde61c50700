#include "platform/engine/button.h"

#include "platform/engine/draw_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scroll_content.h"

namespace engine {

namespace {
constexpr float kDragSlop = 12;  // canvas units a press may wander and still count as a click
}

void Button::Press() {
  if (!interactable) return;
  // Index loop: a listener may add listeners or change scenes.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    auto listener = listeners_[i];
    listener();
  }
}

void Button::OnPointerDown(const PointerEvent& e) {
  pressed_ = interactable;
  dragged_ = false;
  if (auto* scroll = gameObject().GetComponentInParent<ScrollContent>()) scroll->OnPointerDown(e);
}

void Button::OnDrag(const PointerEvent& e) {
  if (Vec2::Distance(e.position, e.pressPosition) > kDragSlop) dragged_ = true;
  // Buttons inside a scroll view let a drag scroll it.
  if (auto* scroll = gameObject().GetComponentInParent<ScrollContent>()) scroll->OnDrag(e);
}

void Button::OnPointerUp(const PointerEvent& e) {
  pressed_ = false;
  if (auto* scroll = gameObject().GetComponentInParent<ScrollContent>()) scroll->OnPointerUp(e);
}

void Button::OnPointerClick(const PointerEvent&) {
  if (!dragged_) Press();
}

void Button::ModifyContext(DrawContext& context) {
  if (!interactable) context.alpha *= 0.6f;
  if (pressed_) {
    const Vec2 s{pressedScale, pressedScale};
    context.world = context.world * Affine::Scale(s);
  }
}

}  // namespace engine
