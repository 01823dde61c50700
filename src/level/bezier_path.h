#pragma once

#include <vector>

#include "platform/engine/math.h"

// A chain of cubic Bézier segments over control points 3k .. 3k+3, sampled into pathPoints.
class BezierPath {
 public:
  std::vector<engine::Vec2> pathPoints;
  int segments = 0;
  int pointCount = 100;  // samples over the whole path

  void CreateCurve(const std::vector<engine::Vec2>& controlPoints);
  static engine::Vec2 CalculateBezierPoint(float t, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 p2,
                                           engine::Vec2 p3);
};
