/*
 * Turns a list of points into a triangle mesh and hands it to the draw list. Changed points only
 * set a flag; Draw rebuilds the mesh when that flag is set or the colour differs from the built
 * one.
 */
#include "platform/engine/line_renderer.h"

#include <cmath>

#include "platform/engine/draw_context.h"

namespace engine {

void LineRenderer::SetPoints(const std::vector<Vec2>& points) {
  points_ = points;
  dirty_ = true;
}

void LineRenderer::AddPoint(Vec2 p) {
  points_.push_back(p);
  dirty_ = true;
}

void LineRenderer::SetLastPoint(Vec2 p) {
  if (points_.empty()) points_.push_back(p);
  if (points_.back() == p) return;
  points_.back() = p;
  dirty_ = true;
}

void LineRenderer::Clear() {
  points_.clear();
  dirty_ = true;
}

namespace {
// t = 0 gives p1 and t = 1 gives p2; p0 and p3 only shape the tangents there.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
         0.5f;
}
}  // namespace

void LineRenderer::Rebuild() {
  curve_.clear();
  const std::size_t n = points_.size();
  if (!smooth || n < 3) {
    curve_ = points_;
  } else {
    for (std::size_t i = 0; i + 1 < n; ++i) {
      // The first and last spans lack an outer neighbour, so the end point itself stands in.
      const Vec2 p0 = points_[i == 0 ? 0 : i - 1], p1 = points_[i], p2 = points_[i + 1];
      const Vec2 p3 = points_[i + 2 < n ? i + 2 : n - 1];
      for (int s = 0; s < segmentsPerSpan; ++s)
        curve_.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / segmentsPerSpan));
    }
    // Each span emits its start but not its end, so the last point is added here: 4 points at 8
    // segments give 3 * 8 + 1 = 25.
    curve_.push_back(points_.back());
  }
  // Two triangles a segment, plus a square joint at every point so that bends have no gaps.
  mesh_.clear();
  const float h = width / 2;
  auto quad = [this](Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    for (Vec2 v : {a, b, c, a, c, d}) mesh_.push_back({v, color});
  };
  for (std::size_t i = 0; i + 1 < curve_.size(); ++i) {
    const Vec2 a = curve_[i], b = curve_[i + 1];
    const Vec2 d = b - a;
    const float len = d.Length();
    // Coinciding points have no direction, and dividing by their length would give NaN.
    if (len <= 0.0001f) continue;
    // The direction turned a quarter and scaled to half the width: width 14 and d = (10, 0) give
    // (0, 7).
    const Vec2 nrm{-d.y / len * h, d.x / len * h};
    quad(a + nrm, b + nrm, b - nrm, a - nrm);
  }
  for (std::size_t i = 1; i + 1 < curve_.size(); ++i) {
    const Vec2 p = curve_[i];
    // With 0.7 the corners lie about 0.99 * h from the point, so joints don't stick out of the
    // stroke.
    quad(p + Vec2{-h, -h} * 0.7f, p + Vec2{h, -h} * 0.7f, p + Vec2{h, h} * 0.7f, p + Vec2{-h, h} * 0.7f);
  }
  builtColor_ = color;
  dirty_ = false;
}

void LineRenderer::Draw(DrawList& list, const DrawContext& context) {
  if (points_.size() < 2) return;
  if (dirty_ || builtColor_ != color) Rebuild();
  if (mesh_.empty()) return;
  DrawCommand& c = list.Add();
  c.mesh = mesh_;
  // The vertices already carry the colour, so the tint adds only the inherited alpha.
  c.tint = Color::White().WithAlpha(context.alpha);
  c.clipped = context.clipped;
  c.clip = context.clip;
}

}  // namespace engine
