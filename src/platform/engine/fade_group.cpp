/*
 * Moves an opacity towards a target on unscaled time and folds it, with two input flags, into a
 * draw context.
 */
#include "platform/engine/fade_group.h"

#include "platform/engine/draw_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"

namespace engine {

void FadeGroup::FadeTo(float target, float seconds) {
  if (seconds <= 0) {
    alpha = target;
    // Cancels a running fade, whose next Update would overwrite alpha.
    remaining_ = 0;
    return;
  }
  from_ = alpha;
  to_ = target;
  duration_ = remaining_ = seconds;
}

void FadeGroup::Update() {
  if (remaining_ <= 0) return;
  Engine::current().RequestNextFrame();
  remaining_ -= Time::unscaledDeltaTime;
  // One second into a two-second fade from 1 to 0, alpha is 0.5.
  alpha = remaining_ <= 0 ? to_ : Lerp(from_, to_, 1 - remaining_ / duration_);
}

void FadeGroup::ModifyContext(DrawContext& context) {
  context.alpha *= alpha;
  context.interactable = context.interactable && interactable;
  context.blocksRaycasts = context.blocksRaycasts && blocksRaycasts;
}

}  // namespace engine
