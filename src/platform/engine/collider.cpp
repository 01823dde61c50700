/*
 * Tests world points against the object's box or a circle around its local origin.
 */
#include "platform/engine/collider.h"

#include "platform/engine/game_object.h"

namespace engine {

bool Collider::Contains(Vec2 world) const {
  const GameObject& o = gameObject();
  if (shape == Shape::Box) return o.ContainsWorldPoint(world);
  // Measured in local units: under a world matrix that doubles sizes, radius 50 reaches 100 world
  // units.
  const Vec2 local = o.WorldMatrix().Inverse().Apply(world);
  return local.Length() <= radius;
}

}  // namespace engine
