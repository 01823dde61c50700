#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The development shortcut that turns a copied word into random letter strings of every length
// from the whole word down to two letters.
class EditorShortcut {
 public:
  std::string splitWordTest;          // used instead of the clipboard when set
  std::filesystem::path output;       // where the text goes; empty: nowhere, the caller shows it

  // The word split: splitWordTest, else the clipboard without its spaces.
  std::string Word(std::string_view clipboard) const;
  // The text written: empty when there is no word of two characters or more, none (with a log
  // line) when the output file cannot be written. Clears splitWordTest.
  std::optional<std::string> SplitWord(std::string_view clipboard);
};
