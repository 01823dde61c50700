/*
 * Each Update gathers the world positions of the control points that are set, lets Curve turn them
 * into a polyline, and gives that to the line renderer which Start found or added. Without a
 * renderer nothing is drawn.
 */
#include "board/spline_script.h"

#include "platform/engine/game_object.h"
#include "platform/engine/line_renderer.h"

using engine::Vec2;

void SplineScript::Curve(const std::vector<Vec2>& points, int numberOfPoints, std::vector<Vec2>& out) {
  out.clear();
  if (points.size() < 3) return;
  // At least two, or the last piece would divide by perPiece - 1 = 0.
  const int perPiece = numberOfPoints < 2 ? 2 : numberOfPoints;
  const std::size_t pieces = points.size() - 2;
  for (std::size_t i = 0; i < pieces; ++i) {
    const Vec2 p0 = (points[i] + points[i + 1]) * 0.5f;
    const Vec2 p1 = points[i + 1];
    const Vec2 p2 = (points[i + 1] + points[i + 2]) * 0.5f;
    // An inner piece stops one step short, because the next one begins on the same midpoint. With
    // 20 per piece, inner pieces end at t = 19/20 and the last at 19/19 = 1.
    const float steps = static_cast<float>(i + 1 == pieces ? perPiece - 1 : perPiece);
    for (int j = 0; j < perPiece; ++j) {
      const float t = j / steps;
      out.push_back(p0 * ((1 - t) * (1 - t)) + p1 * (2 * (1 - t) * t) + p2 * (t * t));
    }
  }
}

void SplineScript::Start() {
  lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
  if (!lineRenderer) lineRenderer = &gameObject().AddComponent<engine::LineRenderer>();
}

void SplineScript::Update() {
  if (!lineRenderer) return;
  points_.clear();
  for (const engine::GameObject* point : controlPoints)
    if (point) points_.push_back(point->WorldPosition());
  // With fewer than three points the renderer keeps the line it was last given.
  if (points_.size() < 3) return;
  if (numberOfPoints < 2) numberOfPoints = 2;
  Curve(points_, numberOfPoints, vertices_);
  lineRenderer->smooth = false;  // the curve is already made here
  lineRenderer->width = width;
  lineRenderer->SetPoints(vertices_);
}
