#pragma once

#include <vector>

#include "core/word_ca.h"

// One chapter file: its levels in play order.
struct chapterM {
  std::vector<wordCA> levels;
};
