#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The word lists of the content build, as read (not yet normalised): the Persian dictionary (extra
// words), the Persian generic list (answer words), the English list and its small list of common words.
class WordListSources {
 public:
  // File names inside a --lists folder; without one, the installed Debian lists are read.
  static constexpr const char* kPersianDictionaryFile = "fa_IR.dic";
  static constexpr const char* kPersianGenericFile = "fa-generic.txt";
  static constexpr const char* kEnglishFile = "american-english";
  static constexpr const char* kEnglishCommonFile = "american-english-small";

  // Nothing, and `error` naming the list, when one is missing or empty. The Persian generic list
  // comes from `aspell dump` unless a folder is given.
  static std::optional<WordListSources> Load(const std::optional<std::filesystem::path>& listsDir,
                                             std::string& error);

  // The English list of a --lists folder, else the installed Debian one; the same for the common words.
  static std::filesystem::path EnglishFile(const std::optional<std::filesystem::path>& listsDir);
  static std::filesystem::path EnglishCommonFile(const std::optional<std::filesystem::path>& listsDir);

  std::vector<std::string> persianDictionary;
  std::vector<std::string> persianGeneric;
  std::vector<std::string> english;
  std::vector<std::string> englishCommon;
};
