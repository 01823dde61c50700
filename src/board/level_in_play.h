#pragma once

#include <string>
#include <vector>

#include "core/word_ca.h"

// The level being played: the level start-up fills it before the grid and the circle are built; the
// grid, the circle and the word check read it.
struct LevelInPlay {
  int chapterNumber = 1;
  int levelNumber = 1;
  int fakeLevel = 1;
  bool previousLevels = false;
  wordCA levelRecord;
  std::vector<bool> wordCompleted;
  // The level's letters in display order.
  std::string mainWordText;
};
