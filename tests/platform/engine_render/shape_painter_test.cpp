/*
 * Checks that equal shapes and pictures share one bitmap, which ones the cache keeps after their
 * last user, and that a box reduced to a column or a dot draws the same as a whole one. Sharing is
 * judged by pointer while the test holds the bitmap and by id once it has let go, since a freed
 * address can be used again. The cache outlasts a single test, so the shape tests use colours of
 * their own, and the picture tests load from a folder made for them.
 */
#include "platform/engine/shape_painter.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/draw_list.h"
#include "platform/engine/resources.h"
#include "platform/engine/software_renderer.h"

namespace engine {
namespace {

// A style of its own for each test, so that shapes other tests left in the shared cache never match.
ShapeStyle Style(std::uint32_t rgb) {
  ShapeStyle s;
  s.fill = Color::Hex(rgb);
  s.radius = 12;
  return s;
}

TEST(ShapePainter, TheSameShapeIsOneBitmapWhileHeld) {
  const std::shared_ptr<const Bitmap> a = ShapePainter::RoundedBox(100, 40, Style(0x112233));
  EXPECT_EQ(ShapePainter::RoundedBox(100, 40, Style(0x112233)), a);
  EXPECT_NE(ShapePainter::RoundedBox(100, 41, Style(0x112233)), a) << "another size";
  EXPECT_NE(ShapePainter::RoundedBox(100, 40, Style(0x112234)), a) << "another colour";
  EXPECT_NE(ShapePainter::Disc(100, Style(0x112233)), a) << "another kind";
  // However many shapes come after, one that is held stays.
  const std::shared_ptr<const Bitmap> big = ShapePainter::RoundedBox(720, 1280, Style(0x112235));
  // None of these is held after its own statement, so they crowd the cache with large bitmaps that
  // may be dropped, while the held one must stay.
  for (int i = 0; i < 4; ++i) ShapePainter::RoundedBox(700, 1200 + i, Style(0x112235));
  EXPECT_EQ(ShapePainter::RoundedBox(720, 1280, Style(0x112235)), big);
}

TEST(ShapePainter, ASmallShapeNoLongerHeldIsKeptAndAFullScreenOneLetGo) {
  std::uint64_t small = 0, screen = 0;
  {
    // Only the ids are kept: each returned pointer dies with its statement, so the test holds
    // neither bitmap. The small one has 16,000 pixels, the other 921,600.
    small = ShapePainter::RoundedBox(200, 80, Style(0x445566))->Id();
    screen = ShapePainter::RoundedBox(720, 1280, Style(0x445566))->Id();
  }
  ShapePainter::Disc(30, Style(0x445567));  // a new shape: the cache makes room first
  EXPECT_EQ(ShapePainter::RoundedBox(200, 80, Style(0x445566))->Id(), small) << "not painted again";
  EXPECT_NE(ShapePainter::RoundedBox(720, 1280, Style(0x445566))->Id(), screen) << "painted again";
}

// The canvas with `bitmap` stretched over a 300 x 200 box at a place between pixels.
std::vector<std::uint32_t> Stretched(const Bitmap& bitmap) {
  SoftwareRenderer renderer(720, 1280);
  DrawList list;
  DrawCommand& c = list.Add();
  // The command keeps only a pointer, so the bitmap has to live until the list is rendered.
  c.bitmap = &bitmap;
  // The scale brings each bitmap to the same box: a 1 x 200 column is stretched by 300 and 1, a
  // full 300 x 200 bitmap by 1 and 1. The fractional offset puts the box's edges inside pixels, so
  // their blending is compared too.
  c.transform = Affine::Translate({100.5f, 300.25f}) *
                Affine::Scale({300.f / static_cast<float>(bitmap.width()), 200.f / static_cast<float>(bitmap.height())});
  c.SetFullOutline();
  renderer.Render(list);
  const Bitmap& frame = renderer.frame();
  // The pixels are copied out because the renderer ends with this function.
  return {frame.Pixels(), frame.Pixels() + static_cast<std::size_t>(frame.width()) * frame.height()};
}

TEST(ShapePainter, ABoxWithoutCornersIsOneColumnThatDrawsAsTheWholeBox) {
  ShapeStyle sky = Style(0x3050A0);
  sky.radius = 0;
  sky.fillBottom = Color::Hex(0x102040);
  // Without corners every pixel of a row has the same colour, so one column says it all.
  const std::shared_ptr<const Bitmap> column = ShapePainter::RoundedBox(300, 200, sky);
  ASSERT_EQ(column->width(), 1);
  ASSERT_EQ(column->height(), 200);
  EXPECT_NE(column->Pixels()[0], column->Pixels()[199]) << "the gradient runs down the column";
  ShapeStyle solid = sky;
  // A clear bottom colour means no gradient, so nothing varies down the box either and one pixel
  // is enough.
  solid.fillBottom = Color::Clear();
  const std::shared_ptr<const Bitmap> dot = ShapePainter::RoundedBox(300, 200, solid);
  EXPECT_EQ(dot->width(), 1);
  EXPECT_EQ(dot->height(), 1);
  ShapeStyle rounded = sky;
  rounded.radius = 4;
  EXPECT_EQ(ShapePainter::RoundedBox(300, 200, rounded)->width(), 300) << "corners need the whole box";

  // The full-size counterpart, with each row filled from the column's pixel at that height; the
  // two frames must then match exactly.
  Bitmap whole(300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) whole.Pixels()[y * 300 + x] = column->Pixels()[y];
  EXPECT_EQ(Stretched(*column), Stretched(whole));
  Bitmap plain(300, 200);
  std::fill(plain.Pixels(), plain.Pixels() + 300 * 200, dot->Pixels()[0]);
  EXPECT_EQ(Stretched(*dot), Stretched(plain));
}

// Pictures from an assets folder of the test's own.
class ShapePainterPicture : public testing::Test {
 protected:
  ShapePainterPicture() {
    // The root member is initialized before this body runs. Clearing it first removes files left
    // by an earlier run with the same process id.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "pictures");
    // A red left half and a blue right half, twice as wide as high.
    std::ofstream(root / "pictures" / "halves.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50">)"
           R"(<rect width="50" height="50" fill="#FF0000"/><rect x="50" width="50" height="50" fill="#0000FF"/></svg>)";
    std::ofstream(root / "pictures" / "broken.svg") << "<svg";
    Resources::SetRoot(root);
  }
  ~ShapePainterPicture() override { std::filesystem::remove_all(root); }

  static std::uint32_t At(const Bitmap& b, int x, int y) { return b.Pixels()[y * b.width() + x]; }

  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("niso_pictures_" + std::to_string(::getpid()));
};

TEST_F(ShapePainterPicture, IsDrawnAtTheBoxSizeWithItsProportionsAndShared) {
  const std::shared_ptr<const Bitmap> wide = ShapePainter::Picture("halves", 200, 100);
  ASSERT_EQ(wide->width(), 200);
  ASSERT_EQ(wide->height(), 100);
  // The 100 x 50 picture is doubled, so the colours meet at x = 100 and both probes lie well
  // inside their halves.
  EXPECT_EQ(At(*wide, 10, 50), 0xFFFF0000u);
  EXPECT_EQ(At(*wide, 190, 50), 0xFF0000FFu);
  EXPECT_EQ(ShapePainter::Picture("halves", 200, 100), wide);

  // In a square box the picture keeps its shape, centred, with clear bands above and below.
  const std::shared_ptr<const Bitmap> square = ShapePainter::Picture("halves", 200, 200);
  // Doubled again to 200 x 100, the picture leaves (200 - 100) / 2 = 50 clear rows above and
  // below, so rows 20 and 180 lie outside it.
  EXPECT_EQ(At(*square, 100, 20), 0u);
  EXPECT_EQ(At(*square, 10, 100), 0xFFFF0000u);
  EXPECT_EQ(At(*square, 190, 100), 0xFF0000FFu);
  EXPECT_EQ(At(*square, 100, 180), 0u);
}

TEST_F(ShapePainterPicture, AMissingBrokenOrUnsafePictureShowsTheCheckerboard) {
  // The last name leads back to a picture that exists and is valid, so only refusing the path
  // itself can give the checkerboard.
  for (const char* name : {"absent", "broken", "../pictures/halves"}) {
    SCOPED_TRACE(name);
    const std::shared_ptr<const Bitmap> picture = ShapePainter::Picture(name, 64, 64);
    EXPECT_EQ(At(*picture, 0, 0), 0xFFFF00FFu);
    EXPECT_EQ(At(*picture, 8, 0), 0xFF000000u);
    EXPECT_EQ(At(*picture, 8, 8), 0xFFFF00FFu);
  }
}

}  // namespace
}  // namespace engine
