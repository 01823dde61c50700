#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

// The content build: every asset of the game's asset set and manifest.json, made from the word
// lists and a seed. The same seed and lists give the same bytes.
class ContentBuilder {
 public:
  // A chapter: its number of levels and the sizes its circles spread evenly over.
  struct ChapterPlan {
    int levels;
    std::size_t minLetters;
    std::size_t maxLetters;
  };
  struct Options {
    std::filesystem::path out;
    std::uint64_t seed = 1;
    std::optional<std::filesystem::path> lists;  // a --lists folder instead of the installed lists
    std::string passLock;
  };
  struct Summary {
    int chapters = 0;
    int levels = 0;
    int answerWords = 0;
    int extraChapters = 0;
    int challenges = 0;
    int englishChapters = 0;
    int englishLevels = 0;
    std::size_t extraWords = 0;
    // The most levels of the chapters one answer word stands in; the build aims at
    // LevelGenerator::kMaxLevelsPerAnswer and reports what the word lists allowed.
    int mostLevelsOfAnAnswer = 0;
  };

  // Nothing, and `error` set, when a list cannot be read, the lists are too small for the levels, or a
  // file cannot be written. manifest.json is written last.
  static std::optional<Summary> Build(const Options& options, std::string& error);
  // The Persian chapters in order. Saved progress names chapters and levels by number: their sizes stay.
  static std::span<const ChapterPlan> PersianPlan();
};
