/*
 * Hit-tests a graphic by its object's box and queues the command that stretches a bitmap over it.
 */
#include "platform/engine/graphic.h"

#include "platform/engine/draw_context.h"
#include "platform/engine/game_object.h"

namespace engine {

bool Graphic::Raycast(Vec2 world) const { return gameObject().ContainsWorldPoint(world); }

DrawCommand& Graphic::AddBox(DrawList& list, const DrawContext& context, const Bitmap& bitmap,
                             Color tint) const {
  const Vec2 size = gameObject().size;
  const float sx = bitmap.width() > 0 ? size.x / bitmap.width() : 1;
  const float sy = bitmap.height() > 0 ? size.y / bitmap.height() : 1;
  DrawCommand& c = list.Add();
  c.bitmap = &bitmap;
  // The box is centred on the origin: a 50-pixel bitmap on a 100-wide box is scaled by 2, then
  // shifted by -50.
  c.transform = context.world * Affine::Translate(size * -0.5f) * Affine::Scale({sx, sy});
  c.tint = tint.WithAlpha(tint.a * context.alpha);
  c.SetFullOutline();
  c.clipped = context.clipped;
  c.clip = context.clip;
  return c;
}

}  // namespace engine
