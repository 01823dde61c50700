#pragma once

#include <memory>

#include "platform/engine/bitmap.h"
#include "platform/engine/math.h"

namespace engine {

struct ShapeStyle {
  Color fill = Color::White();
  Color fillBottom = Color::Clear();  // alpha above 0: a vertical gradient from fill to this
  Color stroke = Color::Clear();
  float strokeWidth = 0;
  float radius = 0;                   // corner radius of rounded boxes
  float shadow = 0;                   // a soft drop shadow this many pixels below

  bool operator==(const ShapeStyle&) const = default;
};

// Vector shapes rasterised into bitmaps, for scenes drawn without artwork files, to be stretched over
// the box they were asked for. The same size and style give the same shared bitmap while an image
// holds it.
class ShapePainter {
 public:
  static std::shared_ptr<const Bitmap> RoundedBox(int width, int height, const ShapeStyle& style);
  static std::shared_ptr<const Bitmap> Disc(int diameter, const ShapeStyle& style);
};

}  // namespace engine
