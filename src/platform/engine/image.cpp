/*
 * Draws a box filled with a bitmap, whole or cut to a fill amount. Draw first lets PaintShape
 * refresh the sprite when a shape or picture is set, then queues one command through AddBox, and
 * for a partial fill has FillOutline replace that command's outline. FillOutline works in
 * unit-square coordinates with v pointing down, so the cut does not depend on the box's size.
 */
#include "platform/engine/image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/draw_context.h"
#include "platform/engine/game_object.h"

namespace engine {

const Bitmap& Image::White() {
  static const Bitmap white = [] {
    Bitmap b(4, 4);
    std::fill(b.Pixels(), b.Pixels() + 16, 0xFFFFFFFFu);
    return b;
  }();
  return white;
}

void Image::Draw(DrawList& list, const DrawContext& context) {
  if (color.a <= 0) return;
  if (fillMethod != FillMethod::None && fillAmount <= 0) return;
  // Must come before the bitmap is chosen, since painting replaces sprite; a null or empty sprite
  // falls back to White.
  if (shape || !picture.empty()) PaintShape();
  const Bitmap& bitmap = sprite && !sprite->empty() ? *sprite : White();
  DrawCommand& c = AddBox(list, context, bitmap, color);
  if (fillMethod != FillMethod::None && fillAmount < 1)
    FillOutline(fillMethod, fillAmount, fillOrigin, fillClockwise, c);
}

void Image::PaintShape() {
  const Vec2 size = gameObject().size;
  const ShapeStyle style = shape.value_or(ShapeStyle{});
  // Draw comes here each time, so this keeps an unchanged box from being painted again.
  if (sprite && size == paintedSize_ && style == paintedStyle_ && picture == paintedPicture_) return;
  const int w = static_cast<int>(std::ceil(size.x)), h = static_cast<int>(std::ceil(size.y));
  // A picture wins over a shape when both are set.
  if (!picture.empty()) sprite = ShapePainter::Picture(picture, w, h);
  else sprite = disc ? ShapePainter::Disc(std::max(w, h), style) : ShapePainter::RoundedBox(w, h, style);
  paintedSize_ = size;
  paintedStyle_ = style;
  paintedPicture_ = picture;
}

namespace {
constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre at `angle` (radians, y down) leaves the unit square.
Vec2 EdgePoint(float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  // Scales the larger component to 0.5: at 45 degrees both are 0.707, t is 0.707 and the point is
  // the corner (1, 1).
  const float t = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}
}  // namespace

int Image::FillOutline(FillMethod method, float amount, int origin, bool clockwise,
                       DrawCommand& c) {
  amount = Clamp01(amount);
  auto rect = [&c](float u0, float v0, float u1, float v1) {
    c.outline[0] = {u0, v0};
    c.outline[1] = {u1, v0};
    c.outline[2] = {u1, v1};
    c.outline[3] = {u0, v1};
    c.outlineCount = 4;
  };
  switch (method) {
    case FillMethod::None: c.SetFullOutline(); break;
    case FillMethod::Horizontal:
      if (origin == 0) rect(0, 0, amount, 1);
      else rect(1 - amount, 0, 1, 1);
      break;
    case FillMethod::Vertical:
      // Origin 0 grows from the bottom: amount 0.25 keeps v from 0.75 to 1.
      if (origin == 0) rect(0, 1 - amount, 1, 1);
      else rect(0, 0, 1, amount);
      break;
    case FillMethod::Radial360: {
      // On screen (y down) a growing angle turns clockwise.
      static constexpr float kStart[4] = {kPi / 2, 0, -kPi / 2, kPi};
      const float start = kStart[std::clamp(origin, 0, 3)];
      const float sweep = amount * 2 * kPi * (clockwise ? 1.f : -1.f);
      int n = 0;
      c.outline[n++] = {0.5f, 0.5f};
      c.outline[n++] = EdgePoint(start);
      // The corners passed on the way, in sweep order.
      for (int k = 0; k < 8 && n < DrawCommand::kMaxOutline - 1; ++k) {
        const float step = kPi / 2;
        // Corners lie at 45 degrees plus multiples of 90. Clockwise from 90 with amount 0.5, the
        // sweep is 180: corners 135 and 225 are added, 315 lies 225 away and stops the loop, and
        // the end point is at 270, giving five points.
        const float corner = clockwise ? std::floor((start - kPi / 4) / step + 1 + k) * step + kPi / 4
                                       : std::ceil((start - kPi / 4) / step - 1 - k) * step + kPi / 4;
        const float travelled = std::abs(corner - start);
        if (travelled >= std::abs(sweep)) break;
        c.outline[n++] = EdgePoint(corner);
      }
      c.outline[n++] = EdgePoint(start + sweep);
      c.outlineCount = n;
      break;
    }
  }
  return c.outlineCount;
}

}  // namespace engine
