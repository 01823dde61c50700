/*
 * Turns one move into tweens on the object's TweenRunner. Both public moves go through Move and
 * differ only in whether positions are read and written in world or parent coordinates. Move adds
 * separate tweens for position and scale, and the arrival callback hangs on a position tween.
 * ChangeValue uses the same kind of runner to count between two numbers.
 */
#include "framework/moving_now.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/tween_runner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

namespace Game::Effects {

engine::Vec2 RandomSpread(engine::Vec2 spread) {
  return {engine::Random::Range(-spread.x, spread.x), engine::Random::Range(-spread.y, spread.y)};
}

namespace {

engine::Vec2 Position(const engine::GameObject& o, bool world) { return world ? o.WorldPosition() : o.localPosition; }

void Place(engine::GameObject& o, engine::Vec2 at, bool world) {
  if (world)
    o.SetWorldPosition(at);
  else
    o.localPosition = at;
}

}  // namespace

void MovingNow::MovingAnObject(engine::GameObject& Obj, engine::Vec2 Position, engine::Vec2 Target,
                               engine::Vec2 Scale, Arrived callback) const {
  Move(Obj, Position, Target, Scale, false, std::move(callback));
}

void MovingNow::MovingAnObjectNoLocal(engine::GameObject& Obj, engine::Vec2 Position, engine::Vec2 Target,
                                      engine::Vec2 Scale, Arrived callback) const {
  Move(Obj, Position, Target, Scale, true, std::move(callback));
}

void MovingNow::Move(engine::GameObject& Obj, engine::Vec2 Position, engine::Vec2 Target, engine::Vec2 Scale,
                     bool world, Arrived callback) const {
  Obj.SetActive(true);
  const engine::Vec2 from = Position + RandomSpread(Spread);
  // Placed now and not on the first tween step, so the object already stands at its start during
  // the delay.
  Place(Obj, from, world);
  const engine::Vec2 to = Target + RandomSpread(EndSpread);
  const engine::Vec2 startScale = Obj.localScale;
  // The pause holds the object at its start before the move's own delay.
  const float delay = std::max(0.f, PauseDuration) + DelayDuration;
  engine::GameObject* o = &Obj;
  TweenRunner& runner = TweenRunner::Of(Obj);
  const auto done = [o, callback = std::move(callback)] {
    if (callback) callback(*o);
  };
  // With Duration 0.5 and Curve (2, 0), x takes 0.5 / 2 = 0.25 seconds and y takes 0.5 / max(0, 1)
  // = 0.5. Factors below 1 count as 1, so neither axis runs longer than Duration.
  if (Curve.x > 0 || Curve.y > 0) {
    // x and y on their own lengths: the y tween carries the delay, ease and completion.
    runner.Add({Duration / std::max(Curve.x, 1.f), delay, EaseKind::Linear,
                [o, world, from, to](float t) {
                  // Each axis reads the present position and changes only its own part, so the two
                  // tweens do not undo each other. The name is qualified because the parameter
                  // Position hides the function.
                  engine::Vec2 at = Game::Effects::Position(*o, world);
                  at.x = std::lerp(from.x, to.x, t);
                  Place(*o, at, world);
                },
                {}});
    runner.Add({Duration / std::max(Curve.y, 1.f), delay, EaseType,
                [o, world, from, to](float t) {
                  engine::Vec2 at = Game::Effects::Position(*o, world);
                  at.y = std::lerp(from.y, to.y, t);
                  Place(*o, at, world);
                },
                done});
  } else {
    runner.Add({Duration, delay, EaseType,
                [o, world, from, to](float t) { Place(*o, engine::Vec2::Lerp(from, to, t), world); }, done});
  }
  runner.Add({Duration, delay, EaseType,
              [o, startScale, Scale](float t) { o->localScale = engine::Vec2::Lerp(startScale, Scale, t); }, {}});
}

void MovingNow::ChangeValue(engine::GameObject& owner, std::int64_t StartValue, std::int64_t EndValue,
                            std::function<void(std::int64_t)> Callback) const {
  // Shared by both lambdas, so a callback that keeps state is not split into two copies.
  auto report = std::make_shared<std::function<void(std::int64_t)>>(std::move(Callback));
  TweenRunner::Of(owner).Add({Duration, DelayDuration, EaseType,
                              [report, StartValue, EndValue](float t) {
                                // From 10 to 20 at t = 0.25 this is 12.5, reported as 13. The
                                // difference of the two values must fit in 64 bits.
                                const double v = static_cast<double>(StartValue) +
                                                 static_cast<double>(EndValue - StartValue) * static_cast<double>(t);
                                if (*report) (*report)(static_cast<std::int64_t>(std::llround(v)));
                              },
                              [report, EndValue] {
                                // Reports EndValue itself, as a double cannot hold every large
                                // whole number exactly.
                                if (*report) (*report)(EndValue);
                              }});
}

}  // namespace Game::Effects
