/*
 * Draws small lists of bitmaps and meshes into memory and compares single pixels with colours
 * worked out by hand. A test fills the fixture's list through Place or directly, then asks Canvas
 * for a point, which renders the list and reads the pixel under it. Bitmap colours are
 * premultiplied ARGB, and over the fixture's black background they come through without any added
 * colour. The fixture owns the bitmaps, because draw commands only point at them.
 */
#include "platform/engine/software_renderer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "pixels.h"
#include "platform/engine/backend.h"

namespace engine {
namespace {

using test::Argb;
using test::At;

// The renderer runs at half the canvas size, so every check also covers the canvas scaling.
class SoftwareRendererTest : public testing::Test {
 protected:
  SoftwareRendererTest() { list.background = Color::Black(); }

  std::shared_ptr<Bitmap> Solid(std::uint32_t premultipliedArgb, int w = 10, int h = 10) {
    auto bitmap = std::make_shared<Bitmap>(w, h);
    std::fill(bitmap->Pixels(), bitmap->Pixels() + w * h, premultipliedArgb);
    // Keeps the bitmap alive until the test ends, which lets callers pass *Solid(...) straight to
    // Place and drop the returned pointer.
    bitmaps.push_back(bitmap);
    return bitmap;
  }

  // A bitmap stretched over the canvas rectangle `at`.
  DrawCommand& Place(const Bitmap& bitmap, Rect at, Color tint = Color::White()) {
    DrawCommand& c = list.Add();
    c.bitmap = &bitmap;
    c.transform = Affine::Translate({at.x, at.y}) *
                  Affine::Scale({at.w / bitmap.width(), at.h / bitmap.height()});
    c.tint = tint;
    c.SetFullOutline();
    return c;
  }

  // The frame pixel under a canvas point.
  Argb Canvas(float x, float y) {
    // Renders again on each call, so a test can change a command between two checks, as
    // MeshTakesTheTint does.
    renderer.Render(list);
    // Half size: canvas point (719, 1279) falls on pixel (359, 639), the last one of the frame.
    return At(renderer.frame(), static_cast<int>(x / 2), static_cast<int>(y / 2));
  }

  SoftwareRenderer renderer{360, 640};
  DrawList list;
  std::vector<std::shared_ptr<Bitmap>> bitmaps;
  std::vector<MeshVertex> mesh;
};

void ExpectColor(Argb got, Argb want, int tolerance = 2) {
  EXPECT_NEAR(got.a, want.a, tolerance);
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

constexpr Argb kBlack{255, 0, 0, 0};
constexpr Argb kRed{255, 255, 0, 0};
constexpr Argb kWhite{255, 255, 255, 255};

TEST_F(SoftwareRendererTest, BackgroundFillsAnEmptyFrame) {
  list.background = Color::Hex(0x336699);
  ExpectColor(Canvas(0, 0), {255, 0x33, 0x66, 0x99});
  ExpectColor(Canvas(719, 1279), {255, 0x33, 0x66, 0x99});
}

TEST_F(SoftwareRendererTest, OutlineCutsTheBitmap) {
  DrawCommand& c = Place(*Solid(0xFFFF0000u), {100, 100, 200, 200});
  // The outline keeps the left half, canvas x from 100 to 200. The point at x = 250 is in the half
  // cut away, and the one at y = 320 lies below the box, which ends at 300.
  c.outline[0] = {0, 0};
  c.outline[1] = {0.5f, 0};
  c.outline[2] = {0.5f, 1};
  c.outline[3] = {0, 1};
  ExpectColor(Canvas(150, 200), kRed);
  ExpectColor(Canvas(250, 200), kBlack);
  ExpectColor(Canvas(150, 320), kBlack);
}

TEST_F(SoftwareRendererTest, DegenerateOutlineDrawsNothing) {
  DrawCommand& c = Place(*Solid(0xFFFF0000u), {100, 100, 200, 200});
  // Two corners enclose no area.
  c.outlineCount = 2;
  ExpectColor(Canvas(150, 200), kBlack);
}

struct TintCase {
  std::uint32_t pixel;  // premultiplied
  Color tint;
  Argb expected;        // over a black background
};

class SoftwareRendererTint : public SoftwareRendererTest, public testing::WithParamInterface<TintCase> {};

TEST_P(SoftwareRendererTint, MultipliesColourAndAlpha) {
  Place(*Solid(GetParam().pixel), {0, 0, 400, 400}, GetParam().tint);
  ExpectColor(Canvas(200, 200), GetParam().expected);
}

// Premultiplied pixels already contain their alpha: 0x80800000 over black gives red 128, not 64. A
// tint's alpha scales colour and alpha together, so opaque white under {1, 0, 0, 0.5} becomes red
// 255 * 0.5, about 128.
INSTANTIATE_TEST_SUITE_P(
    Tints, SoftwareRendererTint,
    testing::Values(TintCase{0xFFFFFFFFu, Color::White(), kWhite},
                    TintCase{0xFFFFFFFFu, {0, 1, 0, 1}, {255, 0, 255, 0}},
                    TintCase{0xFFFFFFFFu, {1, 1, 1, 0}, kBlack},
                    TintCase{0xFFFFFFFFu, {1, 1, 1, 0.5f}, {255, 128, 128, 128}},
                    TintCase{0xFFFFFFFFu, {1, 0, 0, 0.5f}, {255, 128, 0, 0}},
                    TintCase{0x80800000u, Color::White(), {255, 128, 0, 0}},
                    TintCase{0x80808080u, {0, 0, 1, 1}, {255, 0, 0, 128}}));

TEST_F(SoftwareRendererTest, TransformRotatesAroundTheBitmapOrigin) {
  // A 100 x 20 bar turned by 90 degrees hangs below its origin, to the left of it.
  const auto bar = Solid(0xFFFFFFFFu, 10, 2);
  DrawCommand& c = list.Add();
  c.bitmap = bar.get();
  // Applied from right to left. Bitmap point (5, 1) scales to (50, 10), turns to (-10, 50) and
  // moves to (290, 350), the white check. Without the rotation the bar would cover (350, 310),
  // which must stay black.
  c.transform = Affine::Translate({300, 300}) * Affine::Rotate(90) * Affine::Scale({10, 10});
  c.SetFullOutline();
  ExpectColor(Canvas(290, 350), kWhite);
  ExpectColor(Canvas(350, 310), kBlack);
}

TEST_F(SoftwareRendererTest, ClipRectCutsWhatIsDrawn) {
  DrawCommand& c = Place(*Solid(0xFFFFFFFFu), {0, 0, kCanvasWidth, kCanvasHeight});
  c.clipped = true;
  c.clip = {100, 100, 200, 200};
  ExpectColor(Canvas(200, 200), kWhite);
  ExpectColor(Canvas(50, 50), kBlack);
  ExpectColor(Canvas(400, 400), kBlack);
}

TEST_F(SoftwareRendererTest, MeshDrawsItsTrianglesWithVertexColours) {
  mesh = {{{0, 0}, Color::Hex(0xFF0000)}, {{400, 0}, Color::Hex(0x00FF00)}, {{0, 400}, Color::Hex(0x0000FF)}};
  DrawCommand& c = list.Add();
  c.mesh = mesh;
  // At (20, 20) green and blue each weigh 20 / 400 = 0.05 and red 0.9, giving about 230, 13 and
  // 13.
  const Argb nearRed = Canvas(20, 20);
  EXPECT_GT(nearRed.r, 200);
  EXPECT_LT(nearRed.g + nearRed.b, 60);
  const Argb nearBlue = Canvas(10, 370);
  EXPECT_GT(nearBlue.b, 200);
  // For this triangle x + y may not exceed 400, so both remaining points lie outside it.
  ExpectColor(Canvas(350, 350), kBlack);
  ExpectColor(Canvas(500, 100), kBlack);
}

TEST_F(SoftwareRendererTest, MeshTakesTheTint) {
  mesh = {{{0, 0}, Color::White()}, {{400, 0}, Color::White()}, {{0, 400}, Color::White()}};
  DrawCommand& c = list.Add();
  c.mesh = mesh;
  c.tint = {1, 0, 0, 0.5f};
  ExpectColor(Canvas(100, 100), {255, 128, 0, 0});
  // The same command is reused: a fully transparent tint must leave the background as it was.
  c.tint = Color::Clear();
  ExpectColor(Canvas(100, 100), kBlack);
}

TEST_F(SoftwareRendererTest, LaterCommandsPaintOverEarlierOnes) {
  Place(*Solid(0xFFFF0000u), {0, 0, 400, 400});
  Place(*Solid(0xFFFFFFFFu), {200, 200, 400, 400});
  ExpectColor(Canvas(100, 100), kRed);
  ExpectColor(Canvas(300, 300), kWhite);
}

}  // namespace
}  // namespace engine
