#include "tools/english_answer_filter.h"

#include <algorithm>
#include <span>
#include <string_view>

#include <fmt/format.h>

namespace {

// Endings that make another form of a word: a noun's, a verb's, an adjective's. After a final "e" or
// "y" the spelling changes, and a short word may double its last letter (hot, hotter). Endings that
// also make words of their own from abbreviations are only taken where they inflect: no bare "er"
// (int, inter), "d" and "st" only after "e" (min, mind), "s" not after "s" (mas, mass).
constexpr std::string_view kEndings[] = {"'s", "es", "ed", "ing", "est", "ly", "ness"};
constexpr std::string_view kAfterY[] = {"ies", "ied", "ier", "iest", "ily", "iness"};
constexpr std::string_view kDoubled[] = {"ed", "ing", "er", "est"};
constexpr std::string_view kAfterE[] = {"ing", "y"};
constexpr std::string_view kOnE[] = {"d", "r", "st"};

bool LowercaseLetters(const std::string& word) {
  return std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

EnglishAnswerFilter::EnglishAnswerFilter(const std::vector<std::string>& list, const std::vector<std::string>& common)
    : list_(list.begin(), list.end()), common_(common.begin(), common.end()) {}

bool EnglishAnswerFilter::Inflected(const std::string& word) const {
  const std::string stem = word.substr(0, word.size() - 1);
  const auto any = [this](const std::string& base, std::span<const std::string_view> endings) {
    return std::any_of(endings.begin(), endings.end(),
                       [&](std::string_view ending) { return list_.contains(base + std::string(ending)); });
  };
  return any(word, kEndings) || (!word.ends_with('s') && list_.contains(word + "s")) ||
         (word.ends_with('e') && (any(stem, kAfterE) || any(word, kOnE))) ||
         (word.ends_with('y') && any(stem, kAfterY)) || any(word + word.back(), kDoubled);
}

std::string EnglishAnswerFilter::Refusal(const std::string& word) const {
  if (word.size() < kShortest) return fmt::format("shorter than {} letters", kShortest);
  if (!LowercaseLetters(word)) return "not all lowercase letters a to z (a name, an abbreviation or a possessive)";
  if (!list_.contains(word)) return "not in the English list";
  if (!Inflected(word)) return "listed without any inflection (an abbreviation or slang)";
  if (!common_.contains(word)) return "not among the common words (an abbreviation, a clipping or a rare word)";
  return {};
}
