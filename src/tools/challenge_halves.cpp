/*
 * Tells whether at least one half of a challenge level can take a special word, by length and by
 * letters.
 */
#include "tools/challenge_halves.h"

#include <algorithm>

#include "tools/word_list.h"

bool ChallengeHalves::Findable(const wordCA& level, const std::string& word) {
  const std::u32string circle = WordList::ToU32(level.mainWordText);
  const std::size_t first = level.words.empty() ? 0 : WordList::ToU32(level.words.front()).size();
  const std::size_t length = WordList::ToU32(word).size();
  const auto takes = [&](std::u32string_view letters, int shortest) {
    // The higher floor wins: a first answer of 4 letters refuses a 3-letter word even when
    // `shortest` is 3. A negative setting becomes 0 before the unsigned cast, which would make it
    // huge.
    return length >= std::max<std::size_t>(first, static_cast<std::size_t>(std::max(shortest, 0))) &&
           WordList::Spells(letters, word);
  };
  const std::u32string_view firstHalf = std::u32string_view(circle).substr(0, circle.empty() ? 0 : circle.size() - 1);
  return takes(firstHalf, level.startChallenge) || takes(circle, level.endChallenge);
}
