/*
 * Compares the label's text with the last one seen and places the icon again when they differ.
 */
#include "level/text_material2.h"

#include "platform/engine/game_object.h"
#include "platform/engine/label.h"

void TextMaterial2::FixedUpdate() {
  if (!text || !icon) {
    if (firstLoad) return;
    firstLoad = true;
    if (!text) text = gameObject().GetComponent<engine::Label>();
    if (!text || !icon) return;
  }
  if (text->text() == lastEdit) return;
  lastEdit = text->text();
  const float w = text->PreferredWidth();
  const bool centred = text->style.align == engine::HorizontalAlign::Center &&
                       text->style.verticalAlign == engine::VerticalAlign::Middle;
  float x = w + 24 + offset;
  // A centred text reaches w / 2 beyond its middle: w = 100 with offset 0 puts the icon at 74.
  if (centred) x = invert ? 24 - w / 2 - offset : offset + (w / 2 + 24);
  icon->localPosition = {x, 0};
}
