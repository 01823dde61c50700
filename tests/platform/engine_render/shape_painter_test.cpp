#include "platform/engine/shape_painter.h"

#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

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
  for (int i = 0; i < 4; ++i) ShapePainter::RoundedBox(700, 1200 + i, Style(0x112235));
  EXPECT_EQ(ShapePainter::RoundedBox(720, 1280, Style(0x112235)), big);
}

TEST(ShapePainter, ASmallShapeNoLongerHeldIsKeptAndAFullScreenOneLetGo) {
  std::uint64_t small = 0, screen = 0;
  {
    small = ShapePainter::RoundedBox(200, 80, Style(0x445566))->Id();
    screen = ShapePainter::RoundedBox(720, 1280, Style(0x445566))->Id();
  }
  ShapePainter::Disc(30, Style(0x445567));  // a new shape: the cache makes room first
  EXPECT_EQ(ShapePainter::RoundedBox(200, 80, Style(0x445566))->Id(), small) << "not painted again";
  EXPECT_NE(ShapePainter::RoundedBox(720, 1280, Style(0x445566))->Id(), screen) << "painted again";
}

}  // namespace
}  // namespace engine
