/*
 * Chooses a source for each of the four word lists, reads them through WordList and returns them
 * only as a complete set. A given folder replaces all installed sources together, so a file
 * missing from it fails the load instead of falling back to the installed copy. Load gets its
 * English paths from the two public functions, which keeps callers and loader on the same files.
 */
#include "tools/word_list_sources.h"

#include "tools/word_list.h"

namespace {

const std::filesystem::path kDebianPersianDictionary = "/usr/share/hunspell/fa_IR.dic";
const std::filesystem::path kDebianEnglish = "/usr/share/dict/american-english";
const std::filesystem::path kDebianEnglishCommon = "/usr/share/dict/american-english-small";
constexpr const char* kAspellGenericDictionary = "fa-generic";

}  // namespace

std::filesystem::path WordListSources::EnglishFile(const std::optional<std::filesystem::path>& listsDir) {
  return listsDir ? *listsDir / kEnglishFile : kDebianEnglish;
}

std::filesystem::path WordListSources::EnglishCommonFile(const std::optional<std::filesystem::path>& listsDir) {
  return listsDir ? *listsDir / kEnglishCommonFile : kDebianEnglishCommon;
}

std::optional<WordListSources> WordListSources::Load(const std::optional<std::filesystem::path>& listsDir,
                                                     std::string& error) {
  const std::filesystem::path dictionaryFile = listsDir ? *listsDir / kPersianDictionaryFile : kDebianPersianDictionary;
  const std::filesystem::path englishFile = EnglishFile(listsDir);
  const std::filesystem::path commonFile = EnglishCommonFile(listsDir);
  // Used only in the error text: the aspell list has no path, so its failure reads "no words in
  // aspell dictionary fa-generic".
  const std::string genericName = listsDir ? (*listsDir / kPersianGenericFile).string()
                                           : std::string("aspell dictionary ") + kAspellGenericDictionary;
  WordListSources lists;
  lists.persianDictionary = WordList::ReadDic(dictionaryFile);
  lists.persianGeneric = listsDir ? WordList::ReadLines(*listsDir / kPersianGenericFile)
                                  : WordList::ReadAspellMaster(kAspellGenericDictionary);
  lists.english = WordList::ReadLines(englishFile);
  lists.englishCommon = WordList::ReadLines(commonFile);
  // Unreadable and wordless sources both arrive as empty lists. Only the first empty one is named;
  // success leaves `error` untouched.
  if (lists.persianDictionary.empty()) error = "no words in " + dictionaryFile.string();
  else if (lists.persianGeneric.empty()) error = "no words in " + genericName;
  else if (lists.english.empty()) error = "no words in " + englishFile.string();
  else if (lists.englishCommon.empty()) error = "no words in " + commonFile.string();
  else return lists;
  return std::nullopt;
}
