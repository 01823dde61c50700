#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
class LineRenderer;
}

// Draws a smooth curve near its control points: one quadratic piece per inner point, from the
// midpoint before it to the midpoint after it.
class SplineScript : public engine::Component {
 public:
  std::vector<engine::GameObject*> controlPoints = std::vector<engine::GameObject*>(3);
  float width = 0.2f;
  int numberOfPoints = 20;
  engine::LineRenderer* lineRenderer = nullptr;

  // numberOfPoints vertices per piece; the last piece ends exactly on its end point.
  static void Curve(const std::vector<engine::Vec2>& points, int numberOfPoints, std::vector<engine::Vec2>& out);

  void Start() override;
  void Update() override;

 private:
  std::vector<engine::Vec2> points_;
  std::vector<engine::Vec2> vertices_;
};
