#pragma once

#include <string>
#include <vector>

// A letter offered for a video after wrong words, as a level saves them: the row, the position in the
// row, and whether it was taken.
struct GiftEntry {
  int row = 0;
  int position = 0;
  int taken = 0;
};

// The saved list: triples of numbers joined by commas. A broken list keeps the triples before the fault.
std::vector<GiftEntry> ParseGiftList(const std::string& text);
