#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

// Which English words may be answers: plain dictionary words a player knows. The English list marks
// names and abbreviations with capitals and possessives with an apostrophe; what it lists without a
// single inflection of its own ("amt", "wot", "eta") is mostly an abbreviation, a symbol or slang. The
// rest of its lowercase abbreviations and clippings come with plurals ("alts", "docs", "incs"): those
// the small list of common words leaves out, as it leaves out rare words and slurs.
class EnglishAnswerFilter {
 public:
  static constexpr std::size_t kShortest = 3;

  // `list`: the English list as read, possessives and capitalised entries included; `common`: its small
  // list of the words most readers know.
  EnglishAnswerFilter(const std::vector<std::string>& list, const std::vector<std::string>& common);

  // Empty for a plain word; else why it is no answer.
  std::string Refusal(const std::string& word) const;

 private:
  bool Inflected(const std::string& word) const;

  std::unordered_set<std::string> list_;
  std::unordered_set<std::string> common_;
};
