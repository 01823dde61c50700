#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
}

// A flying point of the challenge: after a short rest it flies along its heading, turning toward its
// target the harder the closer it gets, and on arrival goes idle and tells whoever launched it.
class MoveEffect : public engine::Component {
 public:
  engine::Vec2 startPosition{};
  // None while idle.
  engine::GameObject* endPosition = nullptr;
  float speed = 30;     // world units a second
  float timerFor = 0;   // the scaled clock at launch
  float heading = 0;    // degrees, 0 along +x
  // Told of the arrival at the target, with the seconds since the launch.
  std::function<void(engine::GameObject& target, float flown)> landed;

  void Update() override;
};
