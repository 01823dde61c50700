#pragma once

#include <vector>

#include "level/bezier_path.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
class LineRenderer;
}

// Draws the Bézier path through its objects as thin straight blue pieces, rebuilt every frame.
class BezierCurveScript : public engine::Component {
 public:
  std::vector<engine::GameObject*> objects;
  BezierPath path;

  void Start() override;
  void Update() override;

 private:
  // One renderer, kept from frame to frame, draws every piece of the path.
  engine::LineRenderer* lines_ = nullptr;
  std::vector<engine::Vec2> control_;
  std::vector<engine::Vec2> drawn_;
};
