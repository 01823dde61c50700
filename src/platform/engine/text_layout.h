#pragma once

#include <memory>
#include <string>

#include "platform/engine/bitmap.h"
#include "platform/engine/math.h"
#include "platform/engine/text_style.h"

namespace engine {

// Shapes and draws one text box: Persian right to left, joined, with bidi for numbers and Latin
// runs, line breaks at the box width and rich-text tags. Re-lays out only when something changed.
class TextLayout {
 public:
  TextLayout();
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Any change marks the layout dirty; the next query or Render lays it out again.
  void Set(const std::string& utf8, const TextStyle& style, Vec2 boxSize);

  // Size of the laid-out text itself (not the box), in canvas units.
  Vec2 TextSize();
  // Width the text wants on one line, without wrapping.
  float PreferredWidth();
  // Draws into the bitmap at the box size (alignment inside the box applied). Returns false when
  // nothing changed since the last render.
  bool Render(Bitmap& target);
  int layoutCount() const { return layoutCount_; }

  // Whether texts show their digits 0-9 as Persian digits; the texts themselves keep ASCII ones.
  // Layouts made before a change lay out again at their next Set.
  static void SetPersianDigits(bool on);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int layoutCount_ = 0;
};

// True when the font family is known to fontconfig; logs once per missing family.
bool FontAvailable(const std::string& family);

}  // namespace engine
