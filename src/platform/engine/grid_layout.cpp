/*
 * Lays out the active children as equal cells: it counts them, settles columns and rows, aligns
 * the block in use inside the padding, then overwrites each child's size and position.
 */
#include "platform/engine/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

namespace engine {

void GridLayout::Layout() {
  GameObject& self = gameObject();
  int count = 0;
  for (auto& c : self.children())
    if (c->activeSelf()) ++count;

  const float innerW = self.size.x - padding[0] - padding[2];
  const float innerH = self.size.y - padding[1] - padding[3];
  const auto fit = [](float space, float cell, float gap) {
    // n cells need only n - 1 gaps, hence the extra gap: 320 with cells of 100 and gaps of 10
    // gives 330 / 110 = 3. The small addend keeps rounding from losing a cell that just fits.
    return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
  };
  int cols = 1, rows = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cols = std::max(1, constraintCount);
    // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
    rows = std::max(1, (count + cols - 1) / cols);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    cols = std::max(1, (count + rows - 1) / rows);
  } else if (startAxis == Axis::Horizontal) {
    cols = fit(innerW, cellSize.x, spacing.x);
    rows = std::max(1, (count + cols - 1) / cols);
  } else {
    rows = fit(innerH, cellSize.y, spacing.y);
    cols = std::max(1, (count + rows - 1) / rows);
  }
  // Only the cells in use count towards the block that gets aligned.
  const int usedCols = startAxis == Axis::Horizontal ? std::min(cols, std::max(count, 1)) : cols;
  const int usedRows = startAxis == Axis::Vertical ? std::min(rows, std::max(count, 1)) : rows;
  columns_ = usedCols;
  rows_ = usedRows;

  const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  const float blockH = usedRows * cellSize.y + (usedRows - 1) * spacing.y;
  const int a = static_cast<int>(childAlignment);
  // Alignment runs row by row in threes: MiddleRight is 5, so x is 1 and y is 0.5.
  const float alignX = (a % 3) * 0.5f, alignY = (a / 3) * 0.5f;
  const float left = -self.size.x / 2 + padding[0] + (innerW - blockW) * alignX;
  const float top = -self.size.y / 2 + padding[1] + (innerH - blockH) * alignY;
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

  int i = 0;
  for (auto& c : self.children()) {
    if (!c->activeSelf()) continue;
    // In 3 columns filled horizontally, index 4 lands in column 1, row 1.
    int col = startAxis == Axis::Horizontal ? i % usedCols : i / usedRows;
    int row = startAxis == Axis::Horizontal ? i / usedCols : i % usedRows;
    if (fromRight) col = usedCols - 1 - col;
    if (fromBottom) row = usedRows - 1 - row;
    c->size = cellSize;
    // Positions are cell centres, hence the added half cell.
    c->localPosition = {left + col * (cellSize.x + spacing.x) + cellSize.x / 2,
                        top + row * (cellSize.y + spacing.y) + cellSize.y / 2};
    ++i;
  }
}

}  // namespace engine
