/*
 * Scrolls by setting the position of the content's centre along one axis, within a range given by
 * how much longer it is than the viewport. A drag shifts it directly and records a speed; after
 * release Update glides on at that speed, slowing down, until it fades or passes an edge. Both end
 * in Clamp, while SetNormalizedPosition limits its argument instead. ModifyContext narrows drawing
 * to the viewport.
 */
#include "platform/engine/scroll_content.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/draw_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace engine {

// The content's start edge rests on the viewport's start edge at offset 0, and moves back by up
// to Overflow().
float ScrollContent::Overflow() const {
  if (!content) return 0;
  const float view = vertical ? gameObject().size.y : gameObject().size.x;
  const float length = vertical ? content->size.y : content->size.x;
  return std::max(0.f, length - view);
}

float ScrollContent::normalizedPosition() const {
  const float o = Overflow();
  if (!content || o <= 0) return 0;
  const float view = vertical ? gameObject().size.y : gameObject().size.x;
  const float length = vertical ? content->size.y : content->size.x;
  const float rest = (length - view) / 2;  // centre offset when at the start
  const float at = vertical ? content->localPosition.y : content->localPosition.x;
  // Content of 500 in a view of 300 has an overflow of 200, and its centre runs from 100 at the
  // start to -100 at the end; at 50 this gives (100 - 50) / 200 = 0.25.
  return Clamp01((rest - at) / o);
}

void ScrollContent::SetNormalizedPosition(float t) {
  if (!content) return;
  const float view = vertical ? gameObject().size.y : gameObject().size.x;
  const float length = vertical ? content->size.y : content->size.x;
  const float rest = std::max(0.f, (length - view) / 2);
  const float at = rest - Clamp01(t) * Overflow();
  (vertical ? content->localPosition.y : content->localPosition.x) = at;
  velocity_ = 0;
}

void ScrollContent::Clamp() {
  if (!content) return;
  const float view = vertical ? gameObject().size.y : gameObject().size.x;
  const float length = vertical ? content->size.y : content->size.x;
  // Content shorter than the view has a rest and an overflow of 0, so it is held at 0, centred.
  const float rest = std::max(0.f, (length - view) / 2);
  float& at = vertical ? content->localPosition.y : content->localPosition.x;
  const float lowest = rest - Overflow();
  if (at > rest || at < lowest) velocity_ = 0;
  at = std::clamp(at, lowest, rest);
}

void ScrollContent::OnPointerDown(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0;
}

void ScrollContent::OnDrag(const PointerEvent& e) {
  if (!content || !dragging_) return;
  const float d = vertical ? e.delta.y : e.delta.x;
  (vertical ? content->localPosition.y : content->localPosition.x) += d;
  if (Time::unscaledDeltaTime > 0) velocity_ = d / Time::unscaledDeltaTime;
  Clamp();
}

void ScrollContent::OnPointerUp(const PointerEvent&) { dragging_ = false; }

void ScrollContent::Update() {
  if (dragging_ || !content || velocity_ == 0) return;
  Engine::current().RequestNextFrame();
  const float dt = Time::unscaledDeltaTime;
  (vertical ? content->localPosition.y : content->localPosition.x) += velocity_ * dt;
  // Raised to dt so that the frame rate does not matter: at 0.135, a speed of 1000 falls to 135
  // after one second, in 30 steps or in 60.
  velocity_ *= std::pow(deceleration, dt);
  // The decay only creeps towards 0, and until it gets there Update asks for frame after frame.
  if (std::abs(velocity_) < 1) velocity_ = 0;
  Clamp();
}

void ScrollContent::ModifyContext(DrawContext& context) {
  const Vec2 h = gameObject().size / 2;
  const Vec2 a = context.world.Apply({-h.x, -h.y});
  const Vec2 b = context.world.Apply({h.x, h.y});
  Rect view{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  if (context.clipped) {
    const float x0 = std::max(view.x, context.clip.x), y0 = std::max(view.y, context.clip.y);
    const float x1 = std::min(view.x + view.w, context.clip.x + context.clip.w);
    const float y1 = std::min(view.y + view.h, context.clip.y + context.clip.h);
    // Rectangles that do not meet would give a negative size: 0 to 100 against 200 to 300 has x0 =
    // 200 and x1 = 100, so the width becomes 0.
    view = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  context.clipped = true;
  context.clip = view;
}

}  // namespace engine
