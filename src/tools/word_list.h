#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Reading and normalising the word lists the content is made from.
class WordList {
 public:
  // Arabic yeh, alef maksura and kaf become Persian yeh and kaf; diacritics and tatweel are dropped.
  static std::string Normalize(std::string_view word);
  // "آ" becomes "ا": the circles and the extra-word list use the plain alef.
  static std::string FoldAlef(std::string_view word);
  static bool HasZeroWidthNonJoiner(std::string_view word);
  // The letters spell the word, each used at most as often as it occurs, with the word's "آ" as "ا".
  static bool Spells(std::u32string_view letters, std::string_view word);

  // A hunspell dictionary: the count line skipped, "/flags" stripped. Empty when unreadable.
  static std::vector<std::string> ReadDic(const std::filesystem::path& file);
  // One word a line. Empty when unreadable.
  static std::vector<std::string> ReadLines(const std::filesystem::path& file);
  // The master word list of an installed aspell dictionary, through `aspell dump master`.
  static std::vector<std::string> ReadAspellMaster(std::string_view dictionary);

  static std::u32string ToU32(std::string_view utf8);
  static std::string ToUtf8(std::u32string_view text);
};
