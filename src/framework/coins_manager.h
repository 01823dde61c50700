#pragma once

#include <deque>
#include <functional>
#include <string>

#include "framework/ease_type.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class Label;
}

namespace Game::Effects {

// Flies icons from a pool to a target and counts the target's label up by one per icon that
// arrives. An icon the pool cannot give arrives at once, so the count and the last callback still come.
class CoinsManager : public engine::Component {
 public:
  // The arrivals so far and whether this was the last of the flight.
  std::function<void(int, bool)> Callback;
  engine::GameObject* Target = nullptr;
  engine::Label* TargetUIText = nullptr;
  engine::GameObject* TargetCollectedEffect = nullptr;
  // The icon's object template (engine::Templates).
  std::string AnimatedObjectPrefab;
  // Where the icons live: this object (the default) or one below it, since their flights call back here.
  engine::GameObject* Parent = nullptr;
  bool CountValue = true;
  int MaxObject = 10;
  std::deque<engine::GameObject*> StuffQueue;
  float DelayDisplay = 0.05f;
  float MinAnimDuration = 0.5f;
  float MaxAnimDuration = 1;
  float DelayDuration = 0;
  float Amplitude = 1;
  float Period = 0;
  EaseKind EaseType = EaseKind::Unset;
  engine::Vec2 Spread{};
  engine::Vec2 TargetPosition{};

  int ValueChanged() const { return value_; }
  void SetValueChanged(int value);

  // Flies Amount icons from CurrentPosition (world), each at Scale, and reports every arrival.
  void AddValues(engine::Vec2 CurrentPosition, engine::Vec2 Scale, int Amount, std::function<void(int, bool)> callback);
  engine::Routine Animate(engine::Vec2 CurrentPosition, engine::Vec2 Scale, int Amount);
  void TargetUpdate(engine::GameObject* target);
  // Fills the pool with MaxObject hidden icons under Parent; done at start, after the scene set the fields.
  void PrepareObjects();

  void Start() override;

 private:
  void Arrived(int& arrivals, int amount);
  int value_ = 0;
};

}  // namespace Game::Effects
