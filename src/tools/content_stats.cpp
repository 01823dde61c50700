/*
 * Reads a content set through its manifest, gathers figures about its levels and renders them as a
 * text report. Collect has one Reader open, decrypt and parse the files in turn: the Persian
 * chapters first, then the extra chapters, then the challenges. All three feed the tally of letter
 * sets, while the answers and the chapter figures come from the Persian chapters alone. A file
 * that cannot be read or parsed ends the run with an error and no figures. Format relies on the
 * order in which Collect leaves the answers.
 */
#include "tools/content_stats.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "core/asset_crypto.h"
#include "core/content_json.h"
#include "platform/outside_json.h"
#include "tools/content_manifest.h"
#include "tools/word_list.h"

namespace {

namespace fs = std::filesystem;

// Keeps a view of the pass lock and a reference to the caller's error text, so both must outlive
// it.
class Reader {
 public:
  Reader(fs::path folder, std::string_view passLock, std::string& error)
      : folder_(std::move(folder)), passLock_(passLock), error_(error) {}

  std::optional<ContentManifest> Manifest() {
    const std::optional<std::string> text = Text(ContentManifest::kFileName);
    if (!text) return std::nullopt;
    const nlohmann::json json = platform::ParseOutsideJson(*text);
    if (json.is_discarded()) {
      error_ = std::string(ContentManifest::kFileName) + ": not JSON";
      return std::nullopt;
    }
    return ContentManifest::FromJson(json, error_);
  }

  std::optional<chapterM> Chapter(const std::string& path, bool encrypted) {
    std::optional<std::string> text = Text(path);
    if (!text) return std::nullopt;
    // Only encrypted text is trimmed: a newline at the end of the file would otherwise reach
    // Decrypt as part of its input.
    if (encrypted) {
      while (!text->empty() && std::isspace(static_cast<unsigned char>(text->back()))) text->pop_back();
      text = AssetCrypto::Decrypt(*text, passLock_);
    }
    std::optional<chapterM> chapter = ContentJson::FromJson<chapterM>(*text);
    if (!chapter) error_ = path + ": not a chapter file";
    return chapter;
  }

 private:
  std::optional<std::string> Text(const std::string& path) {
    const std::optional<fs::path> file = ContentManifest::Resolve(folder_, path);
    // A refused path becomes an empty one, which cannot be opened, so a path outside the folder
    // and a missing file end in the same error. Binary mode keeps line ends as they are stored.
    std::ifstream in(file.value_or(fs::path()), std::ios::binary);
    if (!file || !in) {
      error_ = path + ": cannot be read";
      return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
  }

  fs::path folder_;
  std::string_view passLock_;
  std::string& error_;
};

// The key under which two circles count as the same: alefs folded, letters in code point order,
// repeats kept, so "baca" and "caab" both give "aabc". Sorting the UTF-8 bytes instead would tear
// multi-byte letters apart.
std::string SortedLetters(const std::string& circle) {
  std::u32string letters = WordList::ToU32(WordList::FoldAlef(circle));
  std::sort(letters.begin(), letters.end());
  return WordList::ToUtf8(letters);
}

}  // namespace

// Strictly more: with a count of 15, an answer of exactly 15 levels is left out.
std::size_t ContentStats::AnswersInMoreThan(int count) const {
  return static_cast<std::size_t>(
      std::count_if(answers.begin(), answers.end(), [count](const Answer& a) { return a.levels > count; }));
}

// The first level of each set is the original, so a set of three levels adds two. Collect keeps
// only sets of two levels or more.
std::size_t ContentStats::RepeatingLevels() const {
  std::size_t levels = 0;
  for (const LetterSet& set : repeated) levels += set.levels.size() - 1;
  return levels;
}

std::optional<ContentStats> ContentStats::Collect(const std::filesystem::path& folder, std::string_view passLock,
                                                  std::string& error) {
  Reader reader(folder, passLock, error);
  const std::optional<ContentManifest> manifest = reader.Manifest();
  if (!manifest) return std::nullopt;

  ContentStats stats;
  std::map<std::string, int> answerLevels;
  std::map<std::string, std::string> spelling;  // the first spelling of each folded answer
  std::map<std::string, int> chapterSets;
  std::map<std::string, std::vector<std::string>> letterSets;
  std::vector<std::string> setOrder;
  // An empty list means the letters are new, so each key enters setOrder once, at its first
  // appearance. Level numbers start at 1 within their file.
  const auto addLevels = [&](const std::string& path, const chapterM& chapter) {
    for (std::size_t l = 0; l < chapter.levels.size(); ++l) {
      const std::string letters = SortedLetters(chapter.levels[l].mainWordText);
      auto& levels = letterSets[letters];
      if (levels.empty()) setOrder.push_back(letters);
      levels.push_back(fmt::format("{}: level {}", path, l + 1));
    }
  };

  for (const std::string& path : manifest->chapters) {
    const std::optional<chapterM> chapter = reader.Chapter(path, true);
    if (!chapter) return std::nullopt;
    addLevels(path, *chapter);
    // Counted apart from letterSets, which goes on to take in the extra chapters and the
    // challenges.
    for (const wordCA& level : chapter->levels)
      if (++chapterSets[SortedLetters(level.mainWordText)] > 1) ++stats.repeatingInChapters;
    Chapter& figures = stats.chapters.emplace_back();
    figures.levels = static_cast<int>(chapter->levels.size());
    stats.levels += figures.levels;
    std::size_t letters = 0, rows = 0;
    for (std::size_t l = 0; l < chapter->levels.size(); ++l) {
      const wordCA& level = chapter->levels[l];
      const std::size_t circle = WordList::ToU32(level.mainWordText).size();
      const std::size_t grid = level.words.size();
      // The first level sets the minimum; the field starts at 0, which std::min would otherwise
      // keep.
      figures.minLetters = l == 0 ? circle : std::min(figures.minLetters, circle);
      figures.maxLetters = std::max(figures.maxLetters, circle);
      figures.minRows = l == 0 ? grid : std::min(figures.minRows, grid);
      figures.maxRows = std::max(figures.maxRows, grid);
      letters += circle;
      rows += grid;
      stats.answerRows += static_cast<int>(grid);
      // A set, so an answer standing twice in one level, or in two alef spellings, counts as one
      // level of that answer, though both rows are in answerRows.
      std::set<std::string> words;
      for (const std::string& word : level.words) {
        words.insert(WordList::FoldAlef(word));
        spelling.emplace(WordList::FoldAlef(word), word);
      }
      for (const std::string& word : words) ++answerLevels[word];
    }
    // A chapter without levels keeps means of 0 instead of dividing by zero.
    if (figures.levels > 0) {
      figures.meanLetters = static_cast<double>(letters) / figures.levels;
      figures.meanRows = static_cast<double>(rows) / figures.levels;
    }
  }
  // Extra chapters are read as plain JSON, and their answers stay out of the answer figures.
  for (const auto& variants : manifest->extraChapters)
    for (const std::string& path : variants) {
      const std::optional<chapterM> chapter = reader.Chapter(path, false);
      if (!chapter) return std::nullopt;
      addLevels(path, *chapter);
      stats.extraLevels += static_cast<int>(chapter->levels.size());
    }
  for (const std::string& path : manifest->challenges) {
    const std::optional<chapterM> chapter = reader.Chapter(path, true);
    if (!chapter) return std::nullopt;
    addLevels(path, *chapter);
    stats.challengeLevels += static_cast<int>(chapter->levels.size());
  }

  // The map hands the words over in byte order and the stable sort keeps that order among equal
  // counts, so the same set always gives the same report.
  for (const auto& [word, levels] : answerLevels) stats.answers.push_back({spelling[word], levels});
  std::stable_sort(stats.answers.begin(), stats.answers.end(),
                   [](const Answer& a, const Answer& b) { return a.levels > b.levels; });
  // Goes by setOrder rather than the map, so the repeated sets are listed in the order their
  // letters first came up.
  for (const std::string& letters : setOrder)
    if (letterSets[letters].size() > 1) stats.repeated.push_back({letters, letterSets[letters]});
  return stats;
}

std::string ContentStats::Format(std::size_t topAnswers) const {
  std::string text = fmt::format("levels: {} in {} chapters, {} in extra chapters, {} in challenge files\n", levels,
                                 chapters.size(), extraLevels, challengeLevels);
  // The first answer has the highest count because Collect sorted them so; with no answers the
  // figure is 0.
  text += fmt::format("answers: {} rows, {} distinct words, {} in more than 15 levels, the most in {}\n", answerRows,
                      answers.size(), AnswersInMoreThan(15), answers.empty() ? 0 : answers.front().levels);
  text += "most repeated answers:";
  for (std::size_t i = 0; i < std::min(topAnswers, answers.size()); ++i)
    text += fmt::format(" {} {}", answers[i].word, answers[i].levels);
  text += fmt::format(
      "\nrepeated letter sets: {} ({} levels repeat an earlier level's letters, {} of them within the chapters)\n",
      repeated.size(), RepeatingLevels(), repeatingInChapters);
  for (const LetterSet& set : repeated) {
    text += "  " + set.letters + ":";
    for (std::size_t i = 0; i < set.levels.size(); ++i) text += (i == 0 ? " " : ", ") + set.levels[i];
    text += "\n";
  }
  text += "chapter  levels  letters (min-max mean)  rows (min-max mean)\n";
  // Chapters are numbered by their place in the manifest, not by their file names.
  for (std::size_t c = 0; c < chapters.size(); ++c) {
    const Chapter& ch = chapters[c];
    text += fmt::format("{:>7}  {:>6}  {:>2}-{:<2} {:>4.2f}             {:>2}-{:<2} {:>5.2f}\n", c + 1, ch.levels,
                        ch.minLetters, ch.maxLetters, ch.meanLetters, ch.minRows, ch.maxRows, ch.meanRows);
  }
  return text;
}
