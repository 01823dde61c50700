#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/graphic.h"
#include "platform/engine/shape_painter.h"

namespace engine {

// A sprite (or, without one, a plain rectangle of its colour), optionally cut by a fill amount:
// horizontal, vertical, or radial around the centre.
class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  // Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom, Right, Top, Left.
  enum FillOrigin { kOriginFirst = 0, kOriginSecond = 1, kOriginThird = 2, kOriginFourth = 3 };

  std::shared_ptr<const Bitmap> sprite;
  // A vector shape drawn at the box's size instead of a sprite; painted again when the box resizes.
  std::optional<ShapeStyle> shape;
  bool disc = false;  // the shape is a disc rather than a rounded box
  // An SVG picture by name (ShapePainter::Picture) drawn at the box's size instead of a sprite or shape.
  std::string picture;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;

  void Draw(DrawList& list, const DrawContext& context) override;

  // The visible part of the unit square for a fill, star-shaped around its first point.
  static int FillOutline(FillMethod method, float amount, int origin, bool clockwise,
                         DrawCommand& command);
  // A small opaque white bitmap, tinted to draw plain rectangles.
  static const Bitmap& White();

 private:
  void PaintShape();
  Vec2 paintedSize_{};
  ShapeStyle paintedStyle_;
  std::string paintedPicture_;
};

}  // namespace engine
