/*
 * Lays out children in a grid and compares their centres with positions worked out by hand.
 * Positions count from the centre of the box with y growing downwards, so the top row has negative
 * y. Cells of 100 x 50 with gaps of 10 give steps of 110 across and 60 down. Most tests call
 * Layout directly after setting the options; the last one leaves it to the frame loop.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/grid_layout.h"

namespace engine::test {
namespace {

// A grid of 100 x 50 cells with 10 units of spacing in a box of `size`, with `count` children.
class GridLayoutTest : public EngineFixture {
 protected:
  // The constraint, corner, axis and alignment keep their defaults, so a test sets only what it is
  // about.
  GridLayout& MakeGrid(Vec2 size, int count) {
    GameObject& o = scene().CreateObject("grid");
    o.size = size;
    for (int i = 0; i < count; ++i) o.AddChild("cell" + std::to_string(i));
    GridLayout& g = o.AddComponent<GridLayout>();
    g.cellSize = {100, 50};
    g.spacing = {10, 10};
    return g;
  }
  Vec2 At(const GridLayout& g, int child) const { return g.gameObject().GetChild(child)->localPosition; }
};

// Column and row of each of four children in a two-column grid that exactly fits its box.
struct CornerCase {
  std::string name;
  GridLayout::Corner corner;
  GridLayout::Axis axis;
  // Entry i is the column and row, from the upper left, where child i should land.
  std::vector<std::pair<int, int>> cells;
};

class GridCorner : public GridLayoutTest, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(GridCorner, FillsFromTheStartCornerAlongTheStartAxis) {
  const CornerCase& c = GetParam();
  // Exactly two cells and a gap each way: 2 * 100 + 10 by 2 * 50 + 10. With no room to spare,
  // alignment cannot affect the result.
  GridLayout& g = MakeGrid({210, 110}, 4);
  g.constraint = GridLayout::Constraint::FixedColumnCount;
  g.constraintCount = 2;
  g.startCorner = c.corner;
  g.startAxis = c.axis;
  g.Layout();
  for (int i = 0; i < 4; ++i) {
    const auto [col, row] = c.cells[i];
    // The first column's centre is -105 + 50 = -55 and the first row's is -55 + 25 = -30; each
    // further cell adds one step. Column 1, row 1 is (55, 30).
    EXPECT_EQ(At(g, i), (Vec2{-55.f + 110 * col, -30.f + 60 * row})) << "child " << i;
  }
}

// The corner chooses where child 0 goes and the axis whether child 1 is beside it or in the next
// row. From the upper right, child 0 takes column 1 and child 1 column 0.
INSTANTIATE_TEST_SUITE_P(
    Grid, GridCorner,
    ::testing::Values(
        CornerCase{"UpperLeft", GridLayout::Corner::UpperLeft, GridLayout::Axis::Horizontal, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        CornerCase{"UpperRightReadsRightToLeft", GridLayout::Corner::UpperRight, GridLayout::Axis::Horizontal,
                   {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},
        CornerCase{"LowerLeft", GridLayout::Corner::LowerLeft, GridLayout::Axis::Horizontal, {{0, 1}, {1, 1}, {0, 0}, {1, 0}}},
        CornerCase{"LowerRight", GridLayout::Corner::LowerRight, GridLayout::Axis::Horizontal,
                   {{1, 1}, {0, 1}, {1, 0}, {0, 0}}},
        CornerCase{"UpperLeftDownColumns", GridLayout::Corner::UpperLeft, GridLayout::Axis::Vertical,
                   {{0, 0}, {0, 1}, {1, 0}, {1, 1}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(GridLayoutTest, RightToLeftRowsLeaveTheGapOfAShortLastRowOnTheLeft) {
  // Three columns need 3 * 100 + 2 * 10 = 320, so their centres are at -110, 0 and 110.
  GridLayout& g = MakeGrid({320, 110}, 5);
  g.constraint = GridLayout::Constraint::FixedColumnCount;
  g.constraintCount = 3;
  g.startCorner = GridLayout::Corner::UpperRight;
  g.Layout();
  EXPECT_EQ(g.columns(), 3);
  EXPECT_EQ(g.rows(), 2);
  EXPECT_EQ(At(g, 0), (Vec2{110, -30}));
  EXPECT_EQ(At(g, 2), (Vec2{-110, -30}));
  EXPECT_EQ(At(g, 3), (Vec2{110, 30}));
  // The fifth child takes the middle of the second row; the place at -110 stays empty.
  EXPECT_EQ(At(g, 4), (Vec2{0, 30}));
  EXPECT_EQ(g.gameObject().GetChild(4)->size, (Vec2{100, 50})) << "children take the cell size";
}

// One 100 x 50 cell in a 400 x 200 box.
struct AlignCase {
  std::string name;
  GridLayout::Alignment alignment;
  // Half the box less half the cell: 200 - 50 = 150 sideways and 100 - 25 = 75 up or down, or 0 on
  // a centred axis.
  Vec2 centre;
};

class GridAlignment : public GridLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(GridAlignment, PlacesTheUsedBlockInTheBox) {
  GridLayout& g = MakeGrid({400, 200}, 1);
  g.childAlignment = GetParam().alignment;
  g.Layout();
  EXPECT_EQ(At(g, 0), GetParam().centre);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridAlignment,
                         ::testing::Values(AlignCase{"UpperLeft", GridLayout::Alignment::UpperLeft, {-150, -75}},
                                           AlignCase{"UpperCenter", GridLayout::Alignment::UpperCenter, {0, -75}},
                                           AlignCase{"MiddleCenter", GridLayout::Alignment::MiddleCenter, {0, 0}},
                                           AlignCase{"MiddleRight", GridLayout::Alignment::MiddleRight, {150, 0}},
                                           AlignCase{"LowerRight", GridLayout::Alignment::LowerRight, {150, 75}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GridLayoutTest, CentredRowCountsOnlyTheCellsInUse) {
  GridLayout& g = MakeGrid({400, 200}, 2);
  g.constraint = GridLayout::Constraint::FixedColumnCount;
  g.constraintCount = 3;
  g.childAlignment = GridLayout::Alignment::MiddleCenter;
  g.Layout();
  // Two cells and a gap are 210 wide, so the first centre is -105 + 50 = -55. Counting all three
  // allowed columns would put it at -110.
  EXPECT_EQ(At(g, 0), (Vec2{-55, 0}));
  EXPECT_EQ(At(g, 1), (Vec2{55, 0}));
}

TEST_F(GridLayoutTest, FlexibleGridFitsColumnsAndSkipsInactiveChildren) {
  // Three columns need 320 and four would need 430, so 330 holds three.
  GridLayout& g = MakeGrid({330, 400}, 7);
  g.gameObject().GetChild(1)->SetActive(false);
  Frames(1);  // laid out by the frame loop
  EXPECT_EQ(g.columns(), 3);
  EXPECT_EQ(g.rows(), 2);
  EXPECT_EQ(At(g, 2), (Vec2{-5, -175})) << "the inactive child leaves no hole";
  // Six active children fill two rows, and child 6 is the last of them: column 2, row 1. From the
  // first cell at (-115, -175) that is two steps across and one down.
  EXPECT_EQ(At(g, 6), (Vec2{105, -115}));
}

}  // namespace
}  // namespace engine::test
