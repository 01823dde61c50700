/*
 * Checks a content folder against its manifest and collects the faults as text instead of stopping
 * at the first. The manifest is read first and its paths are checked; those that pass go into a
 * map, and later reads go through that map, so a bad path is reported once. Chapter files are then
 * decrypted where needed, parsed and checked level by level. Checks across files compare them with
 * the size list and the summary, and look for repeated letter sets. The result holds the faults
 * and a summary line.
 */
#include "tools/content_linter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/asset_crypto.h"
#include "core/content_json.h"
#include "platform/outside_json.h"
#include "tools/challenge_halves.h"
#include "tools/content_manifest.h"
#include "tools/english_answer_filter.h"
#include "tools/word_list.h"

namespace {

namespace fs = std::filesystem;

// The state of one lint. Faults and letter sets pile up as the checks go, so an object is good for
// a single Run: a second would find the letters of its own first pass and report them as repeats.
class LintRun {
 public:
  LintRun(fs::path folder, std::string_view passLock, const EnglishAnswerFilter* english)
      : folder_(std::move(folder)), passLock_(passLock), english_(english) {}

  // Only an unusable manifest ends the run early. After that, a file that cannot be used is
  // skipped and the other checks go on, so one run shows as many faults as it can.
  ContentLinter::Result Run() {
    const std::optional<ContentManifest> manifest = ReadManifest();
    if (!manifest) return {faults_, {}};
    for (const std::string& path : manifest->AllPaths()) CheckPath(path);

    // Empty when the list itself is faulty; the comparisons with it are then skipped rather than
    // reported again. The path check above has to come first, because Text finds nothing for a
    // path that has not passed it.
    const std::optional<std::vector<int>> sizes = SizeList(manifest->allchapters);
    int words = 0, hideWords = 0, levels = 0;
    if (sizes && sizes->size() != manifest->chapters.size())
      Fault(ContentManifest::kFileName, fmt::format("{} chapter files, but {} lists {} chapters",
                                                    manifest->chapters.size(), manifest->allchapters, sizes->size()));
    for (std::size_t i = 0; i < manifest->chapters.size(); ++i) {
      const std::optional<chapterM> chapter = Chapter(manifest->chapters[i], true);
      // A skipped chapter adds nothing to the totals, so one unreadable file can also show up as a
      // mismatch in CheckSummary.
      if (!chapter) continue;
      CheckLevelCount(manifest->chapters[i], *chapter, sizes, i, manifest->allchapters);
      CheckLettersAreNew(manifest->chapters[i], *chapter);
      for (const wordCA& level : chapter->levels) {
        words += static_cast<int>(level.words.size());
        hideWords += static_cast<int>(level.hiddenWord.size());
      }
      levels += static_cast<int>(chapter->levels.size());
    }
    CheckSummary(manifest->allchapters_split, sizes, words, hideWords);

    std::size_t variants = 0;
    if (manifest->extraChapters.size() > manifest->chapters.size())
      Fault(ContentManifest::kFileName, fmt::format("{} extra chapters, more than the {} chapters",
                                                    manifest->extraChapters.size(), manifest->chapters.size()));
    for (std::size_t c = 0; c < manifest->extraChapters.size(); ++c) {
      if (manifest->extraChapters[c].empty())
        Fault(ContentManifest::kFileName, fmt::format("extra chapter {} has no variant", c + 1));
      for (const std::string& path : manifest->extraChapters[c]) {
        ++variants;
        if (const std::optional<chapterM> chapter = Chapter(path, false)) {
          // Variants are measured against the main chapter of the same index: each variant of
          // extra chapter 3 needs the level count listed for chapter 3.
          CheckLevelCount(path, *chapter, sizes, c, manifest->allchapters);
          CheckLettersAreNew(path, *chapter);
        }
      }
    }
    for (const std::string& path : manifest->challenges) {
      const std::optional<chapterM> chapter = Chapter(path, true);
      if (chapter) {
        CheckLettersAreNew(path, *chapter);
        CheckSpecialWords(path, *chapter);
      }
      if (chapter && chapter->levels.size() != ContentLinter::kLevelsPerChallengeFile)
        Fault(path, fmt::format("{} levels, but a challenge file holds {}", chapter->levels.size(),
                                ContentLinter::kLevelsPerChallengeFile));
    }
    int englishLevels = 0;
    // English chapters are plain text and do not go through CheckLettersAreNew, so the same
    // letters may come back in them.
    for (const std::string& path : manifest->englishChapter)
      if (const std::optional<chapterM> chapter = Chapter(path, false)) {
        englishLevels += static_cast<int>(chapter->levels.size());
        CheckEnglishAnswers(path, *chapter);
      }
    const std::size_t extraWords = CheckExtraWords(manifest->allwords);

    // The text reads the same whether or not there are faults; the caller has to look at `faults`
    // before showing it.
    return {faults_, fmt::format("content clean: {} chapters, {} levels, {} extra chapters ({} variants), {} challenge "
                                 "files, {} English chapters ({} levels), {} extra words",
                                 manifest->chapters.size(), levels, manifest->extraChapters.size(), variants,
                                 manifest->challenges.size(), manifest->englishChapter.size(), englishLevels,
                                 extraWords)};
  }

 private:
  void Fault(const std::string& file, const std::string& text) { faults_.push_back(file + ": " + text); }

  std::optional<ContentManifest> ReadManifest() {
    const std::optional<std::string> text = ReadFile(folder_ / ContentManifest::kFileName);
    if (!text) {
      Fault(ContentManifest::kFileName, "missing");
      return std::nullopt;
    }
    const nlohmann::json json = platform::ParseOutsideJson(*text);
    // The parser marks bad input as discarded. An empty `error` therefore means the JSON parsed,
    // and only then may FromJson look at its fields and set its own message.
    std::string error = json.is_discarded() ? "not JSON" : "";
    std::optional<ContentManifest> manifest;
    if (error.empty()) manifest = ContentManifest::FromJson(json, error);
    if (!manifest) Fault(ContentManifest::kFileName, error);
    return manifest;
  }

  void CheckPath(const std::string& path) {
    const std::optional<fs::path> file = ContentManifest::Resolve(folder_, path);
    // With an error_code, is_regular_file returns false on a failed lookup instead of throwing,
    // and the file is then reported as missing.
    std::error_code ignored;
    if (!file) Fault(ContentManifest::kFileName, fmt::format("\"{}\" is not a path inside the content folder", path));
    else if (!fs::is_regular_file(*file, ignored)) Fault(path, "missing");
    else files_.emplace(path, *file);
  }

  static std::optional<std::string> ReadFile(const fs::path& file) {
    // Binary mode keeps the bytes as they are on disk, with no newline translation on any
    // platform.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
  }

  // A manifest file that passed CheckPath; the faults of the others are reported already.
  std::optional<std::string> Text(const std::string& path) {
    const auto found = files_.find(path);
    if (found == files_.end()) return std::nullopt;
    std::optional<std::string> text = ReadFile(found->second);
    if (!text) Fault(path, "cannot be read");
    return text;
  }

  // Trailing whitespace is cut before decoding. An empty result counts as a failed decryption; a
  // wrong lock that still yields bytes is left to the callers, whose JSON parse reports it.
  std::optional<std::string> Decrypted(const std::string& path) {
    std::optional<std::string> text = Text(path);
    if (!text) return std::nullopt;
    while (!text->empty() && std::isspace(static_cast<unsigned char>(text->back()))) text->pop_back();
    std::string plain = AssetCrypto::Decrypt(*text, passLock_);
    if (plain.empty()) {
      Fault(path, "cannot be decrypted with the pass lock");
      return std::nullopt;
    }
    return plain;
  }

  std::optional<std::vector<int>> SizeList(const std::string& path) {
    const std::optional<std::string> text = Text(path);
    if (!text) return std::nullopt;
    static const std::regex kList("[0-9]+(,[0-9]+)*");
    // The whole text must match, so "12,15,20" passes, while "12, 15", "12,,15" and a list with a
    // final newline do not.
    if (!std::regex_match(*text, kList)) {
      Fault(path, "not decimal counts separated by single commas");
      return std::nullopt;
    }
    std::vector<int> sizes;
    std::istringstream items(*text);
    for (std::string item; std::getline(items, item, ',');) {
      int count = 0;
      // The pattern has already ensured digits only, so what can fail here is a number too big for
      // int, such as 99999999999.
      if (std::from_chars(item.data(), item.data() + item.size(), count).ec != std::errc()) {
        Fault(path, fmt::format("\"{}\" is no level count", item));
        return std::nullopt;
      }
      sizes.push_back(count);
    }
    return sizes;
  }

  // Encrypted files are the chapters of the Persian mode and the challenges; the rest are plain.
  std::optional<chapterM> Chapter(const std::string& path, bool encrypted) {
    const std::optional<std::string> text = encrypted ? Decrypted(path) : Text(path);
    if (!text) return std::nullopt;
    std::optional<chapterM> chapter = ContentJson::FromJson<chapterM>(*text);
    if (!chapter) {
      Fault(path, "not a chapter file");
      return std::nullopt;
    }
    if (chapter->levels.size() > ContentLinter::kMaxLevelsPerChapter)
      Fault(path, fmt::format("{} levels, more than {}", chapter->levels.size(), ContentLinter::kMaxLevelsPerChapter));
    // Faults in levels do not withhold the chapter. It is still returned, so its words count in
    // the totals and the checks across files see it.
    for (std::size_t l = 0; l < chapter->levels.size(); ++l)
      CheckLevel(fmt::format("{}: level {}", path, l + 1), chapter->levels[l]);
    return chapter;
  }

  void CheckLevelCount(const std::string& path, const chapterM& chapter, const std::optional<std::vector<int>>& sizes,
                       std::size_t index, const std::string& sizeListPath) {
    // An index past the end of the list has no count to compare with. Run reports the differing
    // number of chapters itself.
    if (!sizes || index >= sizes->size()) return;
    const int listed = (*sizes)[index];
    if (static_cast<int>(chapter.levels.size()) != listed)
      Fault(path, fmt::format("{} levels, but {} lists {} for chapter {}", chapter.levels.size(), sizeListPath, listed,
                              index + 1));
  }

  void CheckSummary(const std::string& path, const std::optional<std::vector<int>>& sizes, int words, int hideWords) {
    const std::optional<std::string> text = Decrypted(path);
    if (!text) return;
    const std::optional<chStr> summary = ContentJson::FromJson<chStr>(*text);
    if (!summary) {
      Fault(path, "not a chapter summary");
      return;
    }
    if (sizes && summary->levels != *sizes)
      Fault(path, fmt::format("levels [{}] differ from the size list [{}]", fmt::join(summary->levels, ","),
                              fmt::join(*sizes, ",")));
    // Both totals come from the chapter files Run could read: the answer words and the hidden
    // words of the main chapters, without extra chapters or challenges.
    if (summary->words != words || summary->hideWords != hideWords)
      Fault(path, fmt::format("{} words and {} hideWords, but the chapter files hold {} and {}", summary->words,
                              summary->hideWords, words, hideWords));
  }

  void CheckLevel(const std::string& where, const wordCA& level) {
    // Sizes are taken in code points, not bytes: a Persian letter is two bytes in UTF-8 and would
    // count double.
    const std::u32string circle = WordList::ToU32(level.mainWordText);
    if (circle.empty()) Fault(where, "no letters on the circle");
    if (circle.size() > ContentLinter::kMaxCircleLetters)
      Fault(where, fmt::format("{} letters on the circle, more than {}", circle.size(), ContentLinter::kMaxCircleLetters));
    if (level.words.empty()) Fault(where, "no answer words");
    if (level.words.size() > ContentLinter::kMaxRows)
      Fault(where, fmt::format("{} answer words, more than the grid's {} rows", level.words.size(), ContentLinter::kMaxRows));
    // One set serves both lists, so an extra word that repeats an answer is a fault too. Words are
    // compared with alef folded, so two spellings that differ only in the form of alef count as
    // one word.
    std::set<std::string> seen;
    const auto check = [&](const std::vector<std::string>& words, const char* kind) {
      for (const std::string& word : words) {
        if (word.empty()) Fault(where, fmt::format("an empty {}", kind));
        else if (!WordList::Spells(circle, word))
          Fault(where, fmt::format("{} \"{}\" is not spelled by the circle \"{}\"", kind, word, level.mainWordText));
        if (!seen.insert(WordList::FoldAlef(word)).second) Fault(where, fmt::format("\"{}\" appears twice", word));
      }
    };
    check(level.words, "answer word");
    check(level.hiddenWord, "extra word");
  }

  // Run calls this for challenge files only, since the other levels have no halves. Being spelled
  // by the full circle is not enough here: the word must also reach the length floor of a half.
  void CheckSpecialWords(const std::string& path, const chapterM& chapter) {
    for (std::size_t l = 0; l < chapter.levels.size(); ++l)
      for (const std::string& word : chapter.levels[l].hiddenWord)
        if (!ChallengeHalves::Findable(chapter.levels[l], word))
          Fault(fmt::format("{}: level {}", path, l + 1),
                fmt::format("special word \"{}\" is taken by neither half", word));
  }

  void CheckEnglishAnswers(const std::string& path, const chapterM& chapter) {
    // The filter is optional; without one the English answers are not judged, but the other checks
    // on those chapters still run.
    if (!english_) return;
    for (std::size_t l = 0; l < chapter.levels.size(); ++l)
      for (const std::string& word : chapter.levels[l].words)
        if (const std::string why = english_->Refusal(word); !why.empty())
          Fault(fmt::format("{}: level {}", path, l + 1), fmt::format("answer word \"{}\": {}", word, why));
  }

  // A player meets the levels of the chapters, of the extra chapters and of the challenges alike: the
  // same letters twice are the same puzzle twice, whatever their order on the circle.
  void CheckLettersAreNew(const std::string& path, const chapterM& chapter) {
    for (std::size_t l = 0; l < chapter.levels.size(); ++l) {
      // Sorting makes the order on the circle irrelevant: "stop" and "pots" both become "opst".
      // Folding comes first so that forms of alef match as well.
      std::u32string letters = WordList::ToU32(WordList::FoldAlef(chapter.levels[l].mainWordText));
      std::sort(letters.begin(), letters.end());
      const std::string where = fmt::format("{}: level {}", path, l + 1);
      // emplace leaves an existing entry alone, so a third copy is also reported against the first
      // level and not the second. `where` is copied in, not moved, because the fault below still
      // needs it.
      const auto [first, added] = letterSets_.emplace(std::move(letters), where);
      if (!added) Fault(where, fmt::format("the same letters as {}", first->second));
    }
  }

  std::size_t CheckExtraWords(const std::string& path) {
    const std::optional<std::string> text = Text(path);
    if (!text) return 0;
    std::istringstream lines(*text);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
      // Counted before the check, so the line numbers in faults start at 1. Blank lines count as
      // well, but a newline at the end of the file adds no line.
      ++count;
      if (line != WordList::FoldAlef(line)) Fault(path, fmt::format("line {}: \"{}\" is not folded", count, line));
    }
    if (count == 0) Fault(path, "no words");
    return count;
  }

  fs::path folder_;
  // A view, not a copy: the caller's pass lock must outlive the run, and so must the filter below.
  std::string_view passLock_;
  const EnglishAnswerFilter* english_;
  // Maps a path as the manifest writes it to its resolved file, and holds only those CheckPath
  // accepted.
  std::map<std::string, fs::path> files_;
  std::map<std::u32string, std::string> letterSets_;  // sorted letters, the first level that has them
  std::vector<std::string> faults_;
};

}  // namespace

ContentLinter::Result ContentLinter::Lint(const std::filesystem::path& folder, std::string_view passLock,
                                          const EnglishAnswerFilter* english) {
  // A fresh LintRun for each call, so no faults or letter sets carry over between folders.
  return LintRun(folder, passLock, english).Run();
}
