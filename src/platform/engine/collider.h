#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// A hit area for point tests by tag (the letters of the circle): the object's box, or a circle.
class Collider : public Component {
 public:
  enum class Shape { Box, Circle };
  Shape shape = Shape::Box;
  float radius = 50;  // local units, for Circle

  bool Contains(Vec2 world) const;
};

}  // namespace engine
