/*
 * Moves, shrinks and shakes objects by setting up tweens and leaving the motion to TweenRunner and
 * MovingNow. Shake works relative to whatever the other tweens last wrote, which lets
 * MovingAnObject2 shake an object while it travels. MovingAnObject reports its arrival through a
 * callback, while ShakeObject is a coroutine that waits for the shake's done handler.
 */
#include "framework/effect_manager.h"

#include <cmath>
#include <memory>

#include "framework/moving_now.h"
#include "framework/tween_runner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

namespace Game::Effects {

namespace {

constexpr float kVibrato = 10;     // new offsets a second
constexpr float kRandomness = 90;  // degrees a new direction may turn from the last
constexpr float kMoveShake = 0.25f;
constexpr engine::Vec2 kShrunk{0.2f, 0.2f};

// Compares with a small tolerance, because positions and scales are floats that went through
// additions.
bool Same(engine::Vec2 a, engine::Vec2 b) { return engine::Vec2::Distance(a, b) < 1e-4f; }

// Shakes around where the tweens put the object, fading out over `duration`; the position always,
// the rotation and scale when asked.
void Shake(engine::GameObject& o, float duration, float strength, bool rotation, bool scale, std::function<void()> done) {
  // Lives across the tween's steps: offset, spin and grow are what the last step added, placed and
  // scaled are what the object held right after it.
  struct State {
    engine::Vec2 offset{};
    float angle = engine::Random::Range(0.f, 360.f);
    float nextAt = 0;
    float spin = 0;
    float grow = 0;
    engine::Vec2 placed{};
    engine::Vec2 scaled{};
  };
  auto state = std::make_shared<State>();
  engine::GameObject* obj = &o;
  // Linear, so t * duration in the step is the elapsed time in seconds.
  TweenRunner::Of(o).Add({duration, 0, EaseKind::Linear,
                          [obj, state, duration, strength, rotation, scale](float t) {
                            // Take back the last offset unless another tween has placed the
                            // object since, then add a new one now and then.
                            if (Same(obj->localPosition, state->placed)) obj->localPosition = obj->localPosition - state->offset;
                            if (Same(obj->localScale, state->scaled))
                              obj->localScale = obj->localScale - engine::Vec2{state->grow, state->grow};
                            // The spin is taken back without a check like the two above, which
                            // relies on nothing else setting the rotation outright during the
                            // shake.
                            obj->localRotation -= state->spin;
                            // The last additions are already taken back and no new ones follow, so
                            // the object ends where the other tweens put it.
                            if (t >= 1) {
                              state->offset = {};
                              state->spin = state->grow = 0;
                              return;
                            }
                            // A new offset is due at 0, 0.1, 0.2 seconds and so on; the steps in
                            // between add the same one again.
                            if (t * duration >= state->nextAt) {
                              state->nextAt += 1 / kVibrato;
                              // Turns by 90 to 270 degrees, so the object swings to the other
                              // side: from 30 the next direction lies between 120 and 300.
                              state->angle += engine::Random::Range(-kRandomness, kRandomness) + 180;
                              // Fades with time: a strength of 0.25 at t = 0.6 leaves a reach of
                              // 0.1, which allows a spin of up to 9 either way.
                              const float reach = strength * (1 - t);
                              const float rad = state->angle * 3.14159265f / 180;
                              state->offset = {std::cos(rad) * reach, std::sin(rad) * reach};
                              state->spin = rotation ? engine::Random::Range(-reach, reach) * 90 : 0;
                              state->grow = scale ? engine::Random::Range(-reach, reach) : 0;
                            }
                            obj->localPosition = obj->localPosition + state->offset;
                            obj->localRotation += state->spin;
                            obj->localScale = obj->localScale + engine::Vec2{state->grow, state->grow};
                            // Recorded after the additions, so the next step can tell whether
                            // another tween has written since.
                            state->placed = obj->localPosition;
                            state->scaled = obj->localScale;
                          },
                          std::move(done)});
}

}  // namespace

void EffectManager::MovingAnObject(engine::GameObject& Obj, engine::Vec2 CurrentPosition, engine::Vec2 Target,
                                   engine::Vec2 Scale, engine::GameObject* TargetCollectedEffect,
                                   std::function<void(engine::GameObject&)> callback) {
  Callback = std::move(callback);
  TargetPosition = Target;
  MovingNow move;
  move.Duration = MinAnimDuration;
  move.DelayDuration = DelayDuration;
  move.Amplitude = Amplitude;
  move.Period = Period;
  move.EaseType = EaseType;
  move.Spread = Spread;
  // A curved move first drops the tweens the object already has.
  if (Curve > 0) {
    TweenRunner::Of(Obj).Kill();
    move.Curve = {Curve, 1};
  }
  // The move keeps its own copy, so a later call that replaces Callback does not redirect this
  // one's report.
  const std::function<void(engine::GameObject&)> report = Callback;
  // Only a straight move restarts the collected effect; a curved one just reports.
  const bool restartEffect = Curve <= 0;
  move.MovingAnObject(Obj, CurrentPosition, Target, Scale, [report, TargetCollectedEffect, restartEffect](engine::GameObject& o) {
    if (restartEffect && TargetCollectedEffect) {
      TargetCollectedEffect->SetActive(false);
      TargetCollectedEffect->SetActive(true);
    }
    if (report) report(o);
  });
}

void EffectManager::MovingAnObject2(engine::GameObject& Obj, engine::Vec2 Target) {
  MovingNow move;
  move.Duration = MinAnimDuration;
  move.DelayDuration = DelayDuration;
  move.EaseType = EaseType;
  // Length and ease are copied for the arrival handler, so the shrink does not read this manager's
  // fields later.
  const float length = MinAnimDuration;
  const EaseKind shrinkEase = EaseType2;
  move.MovingAnObject(Obj, Obj.localPosition, Target, Obj.localScale, [length, shrinkEase](engine::GameObject& o) {
    // Read on arrival. The shrink ends at a scale of 0.2 whatever the start: from 1, an eased t of
    // 0.5 gives 0.6.
    const engine::Vec2 from = o.localScale;
    engine::GameObject* obj = &o;
    TweenRunner::Of(o).Add(
        {length, 0, shrinkEase, [obj, from](float t) { obj->localScale = engine::Vec2::Lerp(from, kShrunk, t); }, {}});
  });
  // Covers the delay and the move, 0 + 0.5 seconds by default, but not the shrink that follows.
  Shake(Obj, DelayDuration + MinAnimDuration, kMoveShake, true, true, {});
}

engine::Routine EffectManager::ShakeObject(engine::GameObject& Obj, float Duration, float Strength) {
  Obj.SetActive(true);
  // Shared with the done handler, so the flag stays valid for the tween even if this routine is
  // gone first.
  const auto done = std::make_shared<bool>(false);
  Shake(Obj, Duration, Strength, false, false, [done] { *done = true; });
  const auto shaken = [done] { return *done; };
  co_await engine::WaitUntil{shaken};
}

}  // namespace Game::Effects
