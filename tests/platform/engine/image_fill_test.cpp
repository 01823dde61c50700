/*
 * Checks which part of an image is drawn when it is only partly filled. The parameterised cases
 * have Image::FillOutline write a polygon into a DrawCommand and probe it with Inside, so they
 * depend on the area covered and not on the order or number of its points. The ImageTest cases go
 * through whole frames instead: one reads pixels back from the screen, the other looks at the draw
 * list.
 */
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/image.h"

namespace engine::test {
namespace {

using Fill = Image::FillMethod;

// Even-odd rule over the outline, in the bitmap's unit square (y down).
bool Inside(const DrawCommand& c, Vec2 p) {
  bool in = false;
  // j trails i and starts at the last point, so the closing edge is tested too. With no points the
  // loop does not run and nothing is inside.
  for (int i = 0, j = c.outlineCount - 1; i < c.outlineCount; j = i++) {
    const Vec2 a = c.outline[i], b = c.outline[j];
    // An edge counts only if its ends lie on different sides of p.y, which leaves out level edges
    // and keeps the divisor from being zero. For a strip from x = 0 to 0.3 and p = (0.2, 0.5),
    // only the edge at 0.3 lies to the right: one flip, so p is inside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Centres of the four quarters. With y down, 0.75 is the lower half.
constexpr Vec2 kUpperLeft{0.25f, 0.25f}, kUpperRight{0.75f, 0.25f};
constexpr Vec2 kLowerLeft{0.25f, 0.75f}, kLowerRight{0.75f, 0.75f};

struct FillCase {
  std::string name;
  Fill method;
  float amount;
  // The meaning depends on the method: 0 and 1 are left and right for Horizontal, bottom and top
  // for Vertical; for Radial360, 0 to 3 are bottom, right, top and left.
  int origin;
  // Only the radial cases vary it: a quarter from the bottom covers the lower left when true, the
  // lower right when false.
  bool clockwise;
  std::vector<Vec2> inside;
  std::vector<Vec2> outside;
};

class FillOutline : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillOutline, CoversExactlyTheFilledPart) {
  const FillCase& c = GetParam();
  DrawCommand command;
  Image::FillOutline(c.method, c.amount, c.origin, c.clockwise, command);
  for (Vec2 p : c.inside) EXPECT_TRUE(Inside(command, p)) << "(" << p.x << ", " << p.y << ") should be filled";
  for (Vec2 p : c.outside) EXPECT_FALSE(Inside(command, p)) << "(" << p.x << ", " << p.y << ") should be empty";
}

const std::vector<Vec2> kAllQuarters{kUpperLeft, kUpperRight, kLowerLeft, kLowerRight};

// An eighth is 45 degrees from straight down and ends at the lower left corner. The point (0.3,
// 0.9) lies at about 27 degrees and is filled; (0.1, 0.6) lies at about 76 degrees and is not.
INSTANTIATE_TEST_SUITE_P(
    Image, FillOutline,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", Fill::Horizontal, 0.3f, 0, true, {{0.2f, 0.5f}}, {{0.4f, 0.5f}}},
        FillCase{"HorizontalFromRight", Fill::Horizontal, 0.3f, 1, true, {{0.8f, 0.5f}}, {{0.6f, 0.5f}}},
        FillCase{"VerticalFromBottom", Fill::Vertical, 0.3f, 0, true, {{0.5f, 0.9f}}, {{0.5f, 0.6f}}},
        FillCase{"VerticalFromTop", Fill::Vertical, 0.3f, 1, true, {{0.5f, 0.1f}}, {{0.5f, 0.4f}}},
        FillCase{"RadialNothing", Fill::Radial360, 0, 0, true, {}, kAllQuarters},
        FillCase{"RadialQuarterFromBottomClockwise", Fill::Radial360, 0.25f, 0, true, {kLowerLeft},
                 {kLowerRight, kUpperLeft, kUpperRight}},
        FillCase{"RadialQuarterFromBottomAnticlockwise", Fill::Radial360, 0.25f, 0, false, {kLowerRight},
                 {kLowerLeft, kUpperLeft, kUpperRight}},
        FillCase{"RadialHalfFromBottomClockwise", Fill::Radial360, 0.5f, 0, true, {kLowerLeft, kUpperLeft},
                 {kLowerRight, kUpperRight}},
        FillCase{"RadialThreeQuartersFromBottomClockwise", Fill::Radial360, 0.75f, 0, true,
                 {kLowerLeft, kUpperLeft, kUpperRight}, {kLowerRight}},
        FillCase{"RadialWhole", Fill::Radial360, 1, 0, true, kAllQuarters, {}},
        FillCase{"RadialQuarterFromRightClockwise", Fill::Radial360, 0.25f, 1, true, {kLowerRight},
                 {kLowerLeft, kUpperLeft, kUpperRight}},
        FillCase{"RadialQuarterFromTopClockwise", Fill::Radial360, 0.25f, 2, true, {kUpperRight},
                 {kLowerLeft, kLowerRight, kUpperLeft}},
        FillCase{"RadialQuarterFromLeftClockwise", Fill::Radial360, 0.25f, 3, true, {kUpperLeft},
                 {kLowerLeft, kLowerRight, kUpperRight}},
        FillCase{"RadialEighthStopsAtTheEdge", Fill::Radial360, 0.125f, 0, true, {{0.3f, 0.9f}},
                 {{0.1f, 0.6f}, {0.7f, 0.9f}}},
        FillCase{"AmountAboveOneIsWhole", Fill::Radial360, 3, 0, true, kAllQuarters, {}}),
    [](const auto& info) { return info.param.name; });

using ImageTest = EngineFixture;

TEST_F(ImageTest, RadialQuarterFromTheBottomShowsTheLowerLeftOfTheScreen) {
  GameObject& o = scene().CreateObject("timer");
  o.localPosition = {360, 640};
  o.size = {720, 1280};
  Image& image = o.AddComponent<Image>();
  image.color = {1, 0, 0, 1};
  image.fillMethod = Fill::Radial360;
  image.fillAmount = 0.25f;
  Frames(1);
  const Bitmap* screen = backend.Screen();
  ASSERT_NE(screen, nullptr);
  // The shift binds tighter than the mask, so this takes bits 16 to 23, the red byte of the pixel.
  const auto red = [screen](int x, int y) { return screen->Pixels()[y * screen->width() + x] >> 16 & 0xFF; };
  // The probes are the centres of the screen's quarters. Loose bounds keep the test from depending
  // on the exact background colour.
  EXPECT_GT(red(180, 960), 200u);
  EXPECT_LT(red(540, 960), 100u);
  EXPECT_LT(red(180, 320), 100u);
  EXPECT_LT(red(540, 320), 100u);
}

TEST_F(ImageTest, EmptyFillDrawsNothing) {
  Image& image = scene().CreateObject("bar").AddComponent<Image>();
  image.fillMethod = Fill::Horizontal;
  image.fillAmount = 0;
  Frames(1);
  EXPECT_TRUE(engine.drawList().commands().empty());
  // The same image filled whole gives one command with four corners, so the empty list before came
  // from the amount and not from the setup.
  image.fillAmount = 1;
  Frames(1);
  ASSERT_EQ(engine.drawList().commands().size(), 1u);
  EXPECT_EQ(engine.drawList().commands()[0].outlineCount, 4);
}

}  // namespace
}  // namespace engine::test
