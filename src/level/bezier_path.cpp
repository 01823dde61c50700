/*
 * Samples a chain of cubic Bézier segments into pathPoints, replacing the earlier points.
 */
#include "level/bezier_path.h"

using engine::Vec2;

Vec2 BezierPath::CalculateBezierPoint(float t, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
  const float u = 1 - t;
  // The four weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

void BezierPath::CreateCurve(const std::vector<Vec2>& controlPoints) {
  pathPoints.clear();
  const int count = static_cast<int>(controlPoints.size());
  segments = count / 3;
  // Fewer than four points make no segment (and would divide by zero below).
  if (count < 4) return;
  const int perSegment = pointCount / segments;
  for (int k = 0; 3 * k < count - 3; ++k) {
    // Neighbouring segments share an end point: seven control points form 0 to 3 and 3 to 6.
    const Vec2 p0 = controlPoints[3 * k], p1 = controlPoints[3 * k + 1];
    const Vec2 p2 = controlPoints[3 * k + 2], p3 = controlPoints[3 * k + 3];
    if (k == 0) pathPoints.push_back(p0);
    for (int i = 0; i < perSegment; ++i)
      pathPoints.push_back(CalculateBezierPoint(static_cast<float>(i) / perSegment, p0, p1, p2, p3));
  }
}
