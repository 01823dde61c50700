#pragma once

#include <string>

#include "core/word_ca.h"

// What each half of a challenge level takes: the first half's circle lacks the level's last letter
// and takes words from `startChallenge` letters, the second has every letter and takes words from
// `endChallenge`; neither takes a word shorter than the level's first answer.
class ChallengeHalves {
 public:
  // A special word some half can take; one no half takes could never be found.
  static bool Findable(const wordCA& level, const std::string& word);
};
