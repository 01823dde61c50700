#pragma once

#include <vector>

#include "platform/engine/math.h"

// The day's challenge as the game reads and changes it; chstore writes it out.
struct chstore_m {
  int len = 0;                 // special words of the day's level
  engine::Vec2 id{-1, -1};     // x the challenge file (from 1), y the level in it (1 to 10)
  int points = 0;              // the day's best score
  int max_points = 0;          // the day's target; 0 until the level was first built
  std::vector<bool> specials;  // one flag per special word, true once found
};
