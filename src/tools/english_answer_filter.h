#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

// Which English words may be answers: plain dictionary words a player knows. The English list marks
// names and abbreviations with capitals and possessives with an apostrophe; what it lists without a
// single inflection of its own ("amt", "wot", "eta") is mostly an abbreviation, a symbol or slang.
class EnglishAnswerFilter {
 public:
  static constexpr std::size_t kShortest = 3;

  // `list`: the English list as read, possessives and capitalised entries included.
  explicit EnglishAnswerFilter(const std::vector<std::string>& list);

  // Empty for a plain word; else why it is no answer.
  std::string Refusal(const std::string& word) const;

 private:
  bool Inflected(const std::string& word) const;

  std::unordered_set<std::string> list_;
};
