#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a content set gives a player, in figures: how often the answers come back, which levels share
// their letters, and how circles and grids grow chapter by chapter.
class ContentStats {
 public:
  // An answer word and the number of levels of the Persian chapters it is an answer of.
  struct Answer {
    std::string word;
    int levels = 0;
  };
  // Levels holding the same letters (as a multiset), each named "<file>: level <n>".
  struct LetterSet {
    std::string letters;  // sorted
    std::vector<std::string> levels;
  };
  struct Chapter {
    int levels = 0;
    std::size_t minLetters = 0, maxLetters = 0;
    double meanLetters = 0;
    std::size_t minRows = 0, maxRows = 0;
    double meanRows = 0;
  };

  int levels = 0;  // of the Persian chapters
  int answerRows = 0;
  int extraLevels = 0;
  int challengeLevels = 0;
  int repeatingInChapters = 0;  // levels of the Persian chapters that repeat an earlier chapter level
  std::vector<Answer> answers;        // distinct (alef folded), most levels first
  std::vector<LetterSet> repeated;    // over the Persian chapters, the extra chapters and the challenges
  std::vector<Chapter> chapters;

  // Answers that stand in more than `levels` levels.
  std::size_t AnswersInMoreThan(int levels) const;
  // Levels that repeat the letters of an earlier one.
  std::size_t RepeatingLevels() const;
  std::string Format(std::size_t topAnswers = 20) const;

  // Nothing, and `error` set, when the manifest or a chapter cannot be read.
  static std::optional<ContentStats> Collect(const std::filesystem::path& folder, std::string_view passLock,
                                             std::string& error);
};
