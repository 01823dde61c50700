#pragma once

#include <filesystem>

namespace engine {
class Scene;
}
class WordSolver;

// The tool screen of the sub-word finder: the main word's field and buttons above, the count and
// the busy sign under them, the result rows in a scroll list below.
class WordSolverScreen {
 public:
  static constexpr const char* kRowTemplate = "WordSolverRow";

  struct Files {
    std::filesystem::path dictionary;
    std::filesystem::path batchList;
    std::filesystem::path resultFolder;
  };

  // The field has the keyboard from the start and again after each search.
  static WordSolver& Build(engine::Scene& scene, const Files& files);
};
