#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"

namespace engine {

// A thick line through points in canvas units, optionally smoothed into a curve through them.
class LineRenderer : public Component {
 public:
  float width = 14;
  Color color = Color::White();
  bool smooth = true;
  int segmentsPerSpan = 8;

  void SetPoints(const std::vector<Vec2>& points);
  void AddPoint(Vec2 p);
  void SetLastPoint(Vec2 p);  // the end that follows the finger
  void Clear();
  const std::vector<Vec2>& points() const { return points_; }

  void Draw(DrawList& list, const DrawContext& context) override;

 private:
  void Rebuild();
  std::vector<Vec2> points_;
  std::vector<Vec2> curve_;
  std::vector<MeshVertex> mesh_;
  bool dirty_ = true;
  Color builtColor_;
};

}  // namespace engine
