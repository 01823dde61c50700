#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/chapter_m.h"

class EnglishAnswerFilter;

// Checks a content set as the game will read it: the manifest's files inside the folder and present,
// the level counts agreeing across the size list, the summary and the files, chapters of at most 50
// levels, every level solvable and inside the grid's limits, and no two levels of the chapters, the extra
// chapters and the challenges with the same letters, and every challenge's special word taken by one of
// its halves. With an English filter, every English answer is a
// word the content build would take.
class ContentLinter {
 public:
  static constexpr std::size_t kMaxLevelsPerChapter = chapterM::kMaxLevels;
  static constexpr std::size_t kMaxRows = 36;
  static constexpr std::size_t kMaxCircleLetters = 14;
  static constexpr std::size_t kLevelsPerChallengeFile = 10;

  struct Result {
    std::vector<std::string> faults;  // one a line, each naming its file and level
    std::string summary;              // what a clean set holds
  };

  static Result Lint(const std::filesystem::path& folder, std::string_view passLock,
                     const EnglishAnswerFilter* english = nullptr);
};
