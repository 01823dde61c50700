#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class SubWordFinder;

// The batch word list ("AutoBuildWords.txt"): one main word a line, each searched and saved.
class BatchSearch {
 public:
  static constexpr const char* kListName = "AutoBuildWords.txt";

  // The main words of the list; lines of two characters or fewer are left out, as a single
  // search leaves them, and so are lines that are not UTF-8 text (with a log line). None (with a log line) when there is no such file.
  static std::optional<std::vector<std::string>> ReadList(const std::filesystem::path& path);
  // Searches every word and saves each result in `folder`; the number of files written.
  static int Run(const SubWordFinder& finder, const std::vector<std::string>& words,
                 const std::filesystem::path& folder);
};
