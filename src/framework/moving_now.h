#pragma once

#include <cstdint>
#include <functional>

#include "framework/ease_type.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

namespace Game::Effects {

// One tweened move of an object toward a target, with a random spread at both ends; with a curve,
// x and y run for different lengths and the path bends.
struct MovingNow {
  float Duration = 0.5f;
  float DelayDuration = 0;
  float PauseDuration = 0;
  float Amplitude = 1;
  float Period = 0;
  engine::Vec2 Curve{};
  EaseKind EaseType = EaseKind::Unset;
  engine::Vec2 Spread{};
  engine::Vec2 EndSpread{};

  using Arrived = std::function<void(engine::GameObject&)>;
  // In the parent's coordinates.
  void MovingAnObject(engine::GameObject& Obj, engine::Vec2 Position, engine::Vec2 Target, engine::Vec2 Scale,
                      Arrived callback) const;
  // In world coordinates.
  void MovingAnObjectNoLocal(engine::GameObject& Obj, engine::Vec2 Position, engine::Vec2 Target,
                             engine::Vec2 Scale, Arrived callback) const;
  // Counts from StartValue to EndValue, stepped on `owner`: every step reports the value, the last
  // one EndValue.
  void ChangeValue(engine::GameObject& owner, std::int64_t StartValue, std::int64_t EndValue,
                   std::function<void(std::int64_t)> Callback) const;

 private:
  void Move(engine::GameObject& Obj, engine::Vec2 Position, engine::Vec2 Target, engine::Vec2 Scale, bool world,
            Arrived callback) const;
};

// A uniform offset within ±spread on each axis.
engine::Vec2 RandomSpread(engine::Vec2 spread);

}  // namespace Game::Effects
