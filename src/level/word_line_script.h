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
  // Reveals letter `id`; false when it was shown already or is not in the row.
  bool SetDisplayAWord(int id);
};
