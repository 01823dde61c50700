#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every dictionary word that the letters of a main word spell, each letter used at most as often
// as it occurs in the main word, with "آ" in the dictionary counting as "ا". Built once over the
// word list, then fast for any number of searches.
class SubWordFinder {
 public:
  // `alphabet`: every letter that may occur, each once; position 0 holds a non-letter.
  SubWordFinder(std::vector<std::string> dictionary, std::u32string alphabet);

  // The words found, in dictionary order.
  std::vector<std::string> Find(std::string_view mainWord) const;
  std::size_t size() const;
  static std::u32string PersianAlphabet();

};
