#pragma once

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

// Holds an object at a fixed world rotation and/or position whatever its parents do: the letters'
// glyphs stay upright while the letters themselves are turned around the circle.
class LockTransform : public engine::Component {
 public:
  struct Angles {
    float x = 0, y = 0, z = 0;
  };

  engine::GameObject* target = nullptr;   // its world rotation becomes vecTarget.z
  engine::GameObject* target2 = nullptr;  // its world position becomes (vecTarget.x, vecTarget.y)
  // z is degrees counter-clockwise, like the letters' angles on the circle.
  Angles vecTarget;

  void Update() override;
};
