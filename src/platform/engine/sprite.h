#pragma once

#include <memory>
#include <utility>

#include "platform/engine/bitmap.h"
#include "platform/engine/math.h"

namespace engine {

// A drawable cut from a texture: the part `rect` (in pixels) of it, placed around `pivot` (a fraction
// of the rect, (0.5, 0.5) its centre) and sized `pixelsPerUnit` texture pixels to a unit.
struct Sprite {
  std::shared_ptr<const Bitmap> texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  static Sprite Create(std::shared_ptr<const Bitmap> texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
    return Sprite{std::move(texture), rect, pivot, pixelsPerUnit};
  }
};

}  // namespace engine
