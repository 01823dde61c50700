#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The three word lists of the content build, as read (not yet normalised): the Persian dictionary
// (extra words), the Persian generic list (answer words) and the English list.
class WordListSources {
 public:
  // File names inside a --lists folder; without one, the installed Debian lists are read.
  static constexpr const char* kPersianDictionaryFile = "fa_IR.dic";
  static constexpr const char* kPersianGenericFile = "fa-generic.txt";
  static constexpr const char* kEnglishFile = "american-english";

  // Nothing, and `error` naming the list, when one is missing or empty. The Persian generic list
  // comes from `aspell dump` unless a folder is given.
  static std::optional<WordListSources> Load(const std::optional<std::filesystem::path>& listsDir,
                                             std::string& error);

  // The English list of a --lists folder, else the installed Debian one.
  static std::filesystem::path EnglishFile(const std::optional<std::filesystem::path>& listsDir);

  std::vector<std::string> persianDictionary;
  std::vector<std::string> persianGeneric;
  std::vector<std::string> english;
};
