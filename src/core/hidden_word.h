#pragma once

#include <vector>

// A list of row indexes saved as {"hw":[...]}: the rows found in a level, the rows hinted, and the
// legacy found extra words.
struct HiddenWord {
  std::vector<int> hw;
};
