#pragma once

#include <span>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "platform/engine/text_style.h"

// The texts the player reads on the screens. Code names a text by its Persian form, the game's
// own; in the non-Persian mode the player reads its English form instead. Texts from the server
// or the content never pass through here.
class ScreenText {
 public:
  struct Entry {
    std::string_view persian;
    std::string_view english;
  };

  // `persian` in the Persian mode, its English form otherwise (`persian` itself when it has none).
  static std::string Of(std::string_view persian);

  // A text with numbers or names: each "{}" of the form shown takes the next argument. Both forms
  // of an entry hold the same number of "{}", in the same order.
  template <class... Args>
  static std::string Format(std::string_view persian, const Args&... args) {
    return fmt::format(fmt::runtime(Of(persian)), args...);
  }

  // The English form whatever the mode (`persian` itself when it has none): for a screen met before
  // the mode is settled, which reads in the player's region's language.
  static std::string InEnglish(std::string_view persian);

  // The side a paragraph of the texts shown starts on: the right in Persian, the left in English.
  static engine::HorizontalAlign ParagraphStart();

  // The whole catalogue, for the checks of its own entries.
  static std::span<const Entry> Entries();
};
