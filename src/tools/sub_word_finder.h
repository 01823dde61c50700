#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every dictionary word that the letters of a main word spell, each letter used at most as often
// as it occurs in the main word, with "آ" in the dictionary counting as "ا". Built once over the
// word list, then fast for any number of searches.
class SubWordFinder {
 public:
  // `alphabet`: every letter that may occur, each once; position 0 holds a non-letter. At most 64
  // positions (std::invalid_argument otherwise).
  SubWordFinder(std::vector<std::string> dictionary, std::u32string alphabet);

  // The words found, in dictionary order.
  std::vector<std::string> Find(std::string_view mainWord) const;
  std::size_t size() const;
  static std::u32string PersianAlphabet();

  // A word list file read in one go: a hunspell ".dic" file (its count line and "/flags"
  // dropped) or a plain list, one word a line; empty lines are left out. None (with a log line)
  // when it cannot be read or holds no word.
  static std::optional<SubWordFinder> Load(const std::filesystem::path& file, std::u32string alphabet);
  // The Persian list of this machine (myspell-fa).
  static std::filesystem::path PersianList();

  // A main word's letters, for a search taken a word at a time (the tool screen spreads one over
  // frames). atLeast[j] holds a bit for each alphabet position that occurs more than j times.
  struct Letters {
    std::vector<std::uint64_t> atLeast;
  };
  Letters Count(std::string_view mainWord) const;
  // The first word at or after `from` that the letters spell; size() when there is none.
  std::size_t FindNext(const Letters& letters, std::size_t from) const;
  std::string_view word(std::size_t index) const {
    return std::string_view(text_).substr(wordBegin_[index], wordBegin_[index + 1] - wordBegin_[index]);
  }

 private:
  explicit SubWordFinder(std::u32string alphabet);
  // Alphabet position of a code point; 0 for a non-letter or a character outside the alphabet.
  std::uint8_t Position(char32_t c) const {
    return c < bmpPositions_.size() ? bmpPositions_[c] : PositionOutsideBmp(c);
  }
  std::uint8_t PositionOutsideBmp(char32_t c) const;
  void Reserve(std::size_t words);
  // The masks of one more word; its text is added by the caller.
  void AddMasks(std::string_view word);
  void AddManyRepeats(std::string_view word);

  std::u32string alphabet_;
  std::vector<std::uint8_t> bmpPositions_;  // by code point, for the Basic Multilingual Plane
  // The words one after another; word i is text_[wordBegin_[i], wordBegin_[i + 1]).
  std::string text_;
  std::vector<std::uint32_t> wordBegin_;
  // Per word: the letters it uses (bit 0 set: never spelled), and where its masks for letters
  // used twice, three times, ... start in extraMasks_.
  std::vector<std::uint64_t> firstMasks_;
  std::vector<std::uint32_t> extraBegin_;
  std::vector<std::uint64_t> extraMasks_;
};
