/*
 * Hands text, style and box size to the layout before each measurement or drawing, so the public
 * style can be changed without telling the label.
 */
#include "platform/engine/label.h"

#include "platform/engine/draw_context.h"
#include "platform/engine/game_object.h"

namespace engine {

void Label::Refresh() { layout_.Set(text_, style, gameObject().size); }

float Label::PreferredWidth() {
  Refresh();
  return layout_.PreferredWidth();
}

Vec2 Label::TextSize() {
  Refresh();
  return layout_.TextSize();
}

void Label::Draw(DrawList& list, const DrawContext& context) {
  // Empty or fully transparent text costs no layout or rendering.
  if (text_.empty() || color.a <= 0) return;
  Refresh();
  layout_.Render(bitmap_);
  if (bitmap_.empty()) return;
  AddBox(list, context, bitmap_, color);
}

}  // namespace engine
