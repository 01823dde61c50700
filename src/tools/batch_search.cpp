/*
 * Prepares a word list for searching and saves one result file per word. ReadList drops lines that
 * cannot be stored or are too short; Run applies no such filter, so its callers must pass words
 * that already meet those rules.
 */
#include "tools/batch_search.h"

#include <spdlog/spdlog.h>

#include "core/utf8_text.h"
#include "platform/engine/utf8.h"
#include "tools/found_words_file.h"
#include "tools/sub_word_finder.h"
#include "tools/word_list.h"

std::optional<std::vector<std::string>> BatchSearch::ReadList(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    spdlog::error("cannot read the batch list '{}'", path.string());
    return std::nullopt;
  }
  std::vector<std::string> words;
  // Counts rejected lines too, so messages point to the right place in the list.
  int number = 0;
  for (std::string& line : WordList::ReadLines(path)) {
    ++number;
    // A result file names its word in JSON, which holds only UTF-8 text.
    if (!IsUtf8Text(line))
      spdlog::error("{}:{}: the line is not UTF-8 text; left out", path.string(), number);
    else if (engine::utf8::Length(line) > 2)
      words.push_back(std::move(line));
    else
      spdlog::info("'{}' is too short to search", line);
  }
  return words;
}

int BatchSearch::Run(const SubWordFinder& finder, const std::vector<std::string>& words,
                     const std::filesystem::path& folder) {
  // Counts successful saves, so a result below the number of words means some failed.
  int saved = 0;
  for (const std::string& word : words) {
    wordFind record{word, 0, finder.Find(word)};
    record.totalFindWords = static_cast<int>(record.words.size());
    if (FoundWordsFile::Save(record, folder, word)) ++saved;
  }
  return saved;
}
