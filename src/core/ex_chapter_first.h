#pragma once

#include <string>
#include <vector>

// An extra chapter: variants of one chapter, each a whole plain chapter file.
struct ex_chapter_first {
  std::string name;
  std::vector<std::string> chapters;
};
