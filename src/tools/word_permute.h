#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

// Lists the arrangements of a word's characters when its object first becomes active.
class WordPermute : public engine::Component {
 public:
  std::string word = "abc";
  int length = 3;
  std::vector<std::string> result;

  void Start() override;

  // Every arrangement of `length` characters of `word`, each position used at most once, equal
  // arrangements once, in the order the recursion meets them.
  static std::vector<std::string> Arrangements(std::string_view word, int length);
};
