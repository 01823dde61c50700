#pragma once

#include <vector>

// The chapter summary: totals (only logged) and the level count of every chapter.
struct chStr {
  int words = 0;
  int hideWords = 0;
  std::vector<int> levels;
};
