#pragma once

#include <string>
#include <vector>

// One level: the circle's letters and its answer words, one grid row each.
struct wordCA {
  std::string id{};
  std::string mainWordText{};
  int starsNumber = 0;
  int startChallenge = 0;
  int endChallenge = 0;
  std::vector<std::string> words{};
  std::vector<std::string> hiddenWord{};
};
