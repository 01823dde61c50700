#pragma once

#include <functional>

#include "framework/ease_type.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Game::Effects {

// Small motion effects of a screen: a move toward a target (straight or curved), a shaking move
// that shrinks at its end, and a shake in place.
class EffectManager : public engine::Component {
 public:
  std::function<void(engine::GameObject&)> Callback;
  float MinAnimDuration = 0.5f;
  float MaxAnimDuration = 1;
  float DelayDuration = 0;
  float Amplitude = 1;
  float Period = 0;
  float Curve = 0;
  EaseKind EaseType = EaseKind::Unset;
  EaseKind EaseType2 = EaseKind::Unset;
  engine::Vec2 Spread{};
  engine::Vec2 TargetPosition{};

  void MovingAnObject(engine::GameObject& Obj, engine::Vec2 CurrentPosition, engine::Vec2 Target, engine::Vec2 Scale,
                      engine::GameObject* TargetCollectedEffect, std::function<void(engine::GameObject&)> callback);
  void MovingAnObject2(engine::GameObject& Obj, engine::Vec2 Target);
  // Ends when the shake does.
  engine::Routine ShakeObject(engine::GameObject& Obj, float Duration, float Strength);
};

}  // namespace Game::Effects
