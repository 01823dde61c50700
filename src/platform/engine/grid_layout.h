#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// Places the active children in a grid of equal cells inside the object's box, every frame.
class GridLayout : public Component {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
  };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
  Alignment childAlignment = Alignment::UpperLeft;
  // Left, top, right, bottom.
  float padding[4] = {0, 0, 0, 0};

  void LateUpdate() override { Layout(); }
  void Start() override { Layout(); }
  // Columns and rows the current children take.
  void Layout();
  int columns() const { return columns_; }
  int rows() const { return rows_; }

 private:
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace engine
