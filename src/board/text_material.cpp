/*
 * FitToText sets only the background's width; a zero scaleWidth, which would divide by zero,
 * changes nothing.
 */
#include "board/text_material.h"

#include "platform/engine/game_object.h"
#include "platform/engine/label.h"

void TextMaterial::FitToText() {
  if (!text || !icon || scaleWidth == 0) return;
  icon->size.x = offset + text->PreferredWidth() / scaleWidth;
}
