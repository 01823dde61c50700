/*
 * Rebuilds a curve from the current positions of its objects on each update and hands the points
 * to one line renderer.
 */
#include "level/bezier_curve_script.h"

#include "platform/engine/game_object.h"
#include "platform/engine/line_renderer.h"

void BezierCurveScript::Start() {
  lines_ = &gameObject().AddComponent<engine::LineRenderer>();
  lines_->smooth = false;
  lines_->width = 0.25f;
  lines_->color = engine::Color{0, 0, 1, 1};
}

void BezierCurveScript::Update() {
  // The path lives in this object's space; the renderer draws in canvas units.
  const engine::Affine world = gameObject().WorldMatrix();
  const engine::Affine local = world.Inverse();
  control_.clear();
  // Null entries are skipped, which shifts later objects to earlier places in the groups of
  // control points that CreateCurve forms.
  for (const engine::GameObject* o : objects)
    if (o) control_.push_back(local.Apply(o->WorldPosition()));
  path.CreateCurve(control_);
  drawn_.clear();
  for (engine::Vec2 p : path.pathPoints) drawn_.push_back(world.Apply(p));
  if (lines_) lines_->SetPoints(drawn_);
}
