#pragma once

#include "platform/engine/bitmap.h"
#include "platform/engine/component.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"

namespace engine {

struct DrawContext;

// Base of everything drawn on the canvas: a colour and whether it catches the pointer.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  virtual bool Raycast(Vec2 world) const;

 protected:
  // A command that draws `bitmap` stretched over the object's box.
  DrawCommand& AddBox(DrawList& list, const DrawContext& context, const Bitmap& bitmap,
                      Color tint) const;
};

}  // namespace engine
