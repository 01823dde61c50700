#pragma once

#include <memory>
#include <string>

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

// Vector shapes and SVG pictures rasterised into bitmaps at the size of the box they were asked for,
// to be stretched over it. The same size and style give the same shared bitmap while an image
// holds it.
class ShapePainter {
 public:
  static std::shared_ptr<const Bitmap> RoundedBox(int width, int height, const ShapeStyle& style);
  static std::shared_ptr<const Bitmap> Disc(int diameter, const ShapeStyle& style);
  // pictures/NAME.svg of the assets folder, fitted into the box with its proportions kept and centred;
  // a checkerboard when the file is missing or broken.
  static std::shared_ptr<const Bitmap> Picture(const std::string& name, int width, int height);
};

}  // namespace engine
