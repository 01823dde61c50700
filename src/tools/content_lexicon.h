#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/sub_word_finder.h"
#include "tools/word_list_sources.h"

// One language's words as the levels need them: the answer words with a finder over them, the whole
// dictionary for the extra-word list, and the circles the answer words make.
class ContentLexicon {
 public:
  static ContentLexicon Persian(const WordListSources& lists);
  static ContentLexicon English(const WordListSources& lists);
  // The Persian names of countries, languages and scripts, normalised and alef folded; sorted. Never
  // answers.
  static std::vector<std::string> PersianLocaleNames();

  // Common words: in both Persian lists (proper names and rare words mostly are not), no inflected
  // form of another answer word (a long word that derives from one may be: اجتماعی, محدودیت), and no
  // name of a country, language or script. Sorted.
  const std::vector<std::string>& answers() const { return answers_; }
  // Every word a circle may spell, normalised; sorted, unique.
  const std::vector<std::string>& dictionary() const { return dictionary_; }
  const SubWordFinder& answerFinder() const { return *answerFinder_; }
  // The letters (alef folded) of every answer word of `letters` letters, one circle each, sorted.
  const std::vector<std::u32string>& Circles(std::size_t letters) const;

 private:
  ContentLexicon(std::vector<std::string> answers, std::vector<std::string> dictionary, std::u32string alphabet);

  std::vector<std::string> answers_;
  std::vector<std::string> dictionary_;
  std::unique_ptr<SubWordFinder> answerFinder_;
  std::map<std::size_t, std::vector<std::u32string>> circles_;
};
