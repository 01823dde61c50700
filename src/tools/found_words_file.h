#pragma once

#include <filesystem>
#include <string_view>

#include "tools/word_find.h"

// The result file of one main word: "<word>.json" in the result folder, indented JSON.
class FoundWordsFile {
 public:
  // Logs "[SAVE FOUND WORDS]" with the path; false (with a log line) when the word cannot name a file or the file cannot be written.
  static bool Save(const wordFind& record, const std::filesystem::path& folder, std::string_view mainWord);
};
