#pragma once

#include <string>

#include "platform/engine/graphic.h"
#include "platform/engine/text_layout.h"
#include "platform/engine/text_style.h"

namespace engine {

// A text label: Persian right to left through the shared text layout, drawn into its own bitmap
// and laid out again only when its text, style or box changes.
class Label : public Graphic {
 public:
  Label() { raycastTarget = false; }
  explicit Label(std::string text) : Label() { text_ = std::move(text); }

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  TextStyle style;
  void SetColor(Color c) { style.color = c; }

  // Width the text wants on one line: for buttons and bubbles that size to their text.
  float PreferredWidth();
  Vec2 TextSize();
  const TextLayout& layout() const { return layout_; }

  void Draw(DrawList& list, const DrawContext& context) override;

 private:
  void Refresh();
  std::string text_;
  TextLayout layout_;
  Bitmap bitmap_;
};

}  // namespace engine
