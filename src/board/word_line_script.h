#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

class WordWriteText;

// One row of the answer grid: the cards of one answer word, first letter first.
class WordLineScript : public engine::Component {
 public:
  std::string mainWord;
  int coinsStarsNumber = 0;
  bool displayWordsCompleted = false;
  bool canChallengeDisaplay = false;
  std::vector<WordWriteText*> totalWords;

  // Writes every card as found.
  void WriteLine();
  // Reveals the first hidden letter; the row is written once nothing is left hidden. False when
  // there was nothing to reveal.
  bool SetDisplayConnectWord();
  // Reveals letter `id`, writing the row once nothing is left hidden; false when it was shown
  // already or is not in the row.
  bool SetDisplayAWord(int id);
  // Puts a gift offer on a hidden letter drawn at random (never the first once it is shown); the
  // letter's position, or -1 when the draw hit a shown or offered letter.
  int SetDisplayWordGift(int ar);
};
