#pragma once

#include <vector>

#include "core/word_ca.h"

// One chapter file: its levels in play order.
struct chapterM {
  // No chapter holds more: the level list has this many buttons, and a count from the content or a
  // save is held to it.
  static constexpr int kMaxLevels = 50;

  std::vector<wordCA> levels;
};
