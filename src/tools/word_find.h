#pragma once

#include <string>
#include <vector>

#include "core/content_json.h"

// One sub-word search: the main word and the words it spells, in dictionary order.
struct wordFind {
  std::string mainWordText;
  int totalFindWords = 0;
  std::vector<std::string> words;
};

NISO_CONTENT_RECORD(wordFind, mainWordText, totalFindWords, words)
