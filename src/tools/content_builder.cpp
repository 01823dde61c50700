/*
 * Generates a complete content folder from word lists and a seed. Build loads the lists, makes the
 * Persian chapters from a schedule of circle sizes, then the variants, the challenges and the
 * English chapters, and starts writing only when all of them exist. One generator serves all the
 * Persian parts, so the order of those calls shapes the result. Writer keeps the first write
 * error, which Build checks before it writes the manifest as the last file. The summary is counted
 * from the data in memory.
 */
#include "tools/content_builder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <numeric>
#include <span>

#include <fmt/format.h>

#include "core/asset_crypto.h"
#include "core/content_json.h"
#include "tools/content_lexicon.h"
#include "tools/content_manifest.h"
#include "tools/content_random.h"
#include "tools/level_generator.h"
#include "tools/word_list.h"
#include "tools/word_list_sources.h"

namespace {

namespace fs = std::filesystem;

using ChapterPlan = ContentBuilder::ChapterPlan;

// Chapters grow in size and in circle: three or four letters first, seven to nine at the end.
constexpr ChapterPlan kPersianPlan[] = {
    {10, 3, 4}, {15, 4, 4}, {20, 4, 5}, {20, 5, 5}, {25, 5, 6}, {25, 5, 6}, {30, 6, 6}, {30, 6, 6}, {30, 6, 7},
    {35, 6, 7}, {35, 6, 7}, {40, 7, 7}, {40, 7, 7}, {40, 7, 8}, {45, 7, 8}, {50, 7, 8}, {50, 7, 8}, {50, 7, 8},
    {50, 7, 8}, {50, 7, 8}, {50, 7, 9}, {50, 7, 9}, {50, 7, 9}, {50, 7, 9}, {50, 7, 9}, {50, 7, 9}, {50, 7, 9}};
// Each entry is the number of levels, then the fewest and the most letters: {20, 3, 4} means
// twenty levels of three or four letters.
constexpr ChapterPlan kEnglishPlan[] = {{20, 3, 4}, {20, 4, 5}, {20, 5, 5}, {20, 5, 6}, {20, 6, 7}};
// The first chapters come in variants, drawn level by level for each player.
constexpr int kExtraChapters = 2;
constexpr int kVariantsPerExtraChapter = 3;
constexpr int kChallengeFiles = 27;
constexpr int kLevelsPerChallengeFile = 10;
constexpr std::size_t kChallengeMinLetters = 6;
constexpr std::size_t kChallengeMaxLetters = 7;

// Separate streams, so that the levels do not change when another file gets encrypted.
constexpr std::uint64_t kEnglishStream = 0x656E676C697368ULL;
constexpr std::uint64_t kSaltStream = 0x73616C7473ULL;

// Writes files below one root and remembers the first failure. From then on both methods return
// false, even if a later file is written, so a caller can make many calls and check once.
class Writer {
 public:
  Writer(fs::path root, std::string passLock, std::uint64_t seed)
      : root_(std::move(root)), passLock_(std::move(passLock)), salts_(seed ^ kSaltStream) {}

  bool Plain(const std::string& path, std::string_view text) {
    const fs::path file = root_ / path;
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so it must come before the test, or a late write error would be
    // missed.
    out.close();
    if (!out && error_.empty()) error_ = "cannot write " + file.string();
    return error_.empty();
  }
  bool Encrypted(const std::string& path, std::string_view text) {
    // Takes the next salt of the stream for each file, so with a given seed the salts depend on
    // the order of the encrypted writes.
    return Plain(path, AssetCrypto::Encrypt(text, passLock_, salts_.Salt()));
  }
  const std::string& error() const { return error_; }

 private:
  fs::path root_;
  std::string passLock_;
  ContentRandom salts_;
  std::string error_;
};

// Makes one chapter per plan entry, with ids counted from 1, such as en1. One failure drops all
// chapters made so far and sets `error`.
std::optional<std::vector<chapterM>> Chapters(LevelGenerator& generator, std::span<const ChapterPlan> plan,
                                              const std::string& prefix, bool opening, std::string& error) {
  std::vector<chapterM> chapters;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const std::string id = fmt::format("{}{}", prefix, i + 1);
    std::optional<chapterM> chapter =
        generator.Chapter(id, plan[i].levels, plan[i].minLetters, plan[i].maxLetters, opening);
    if (!chapter) {
      error = fmt::format("the word lists give too few levels of {} to {} letters for chapter {}", plan[i].minLetters,
                          plan[i].maxLetters, id);
      return std::nullopt;
    }
    chapters.push_back(std::move(*chapter));
  }
  return chapters;
}

// The circle size of every level of the chapters. Each chapter spreads its levels evenly over its
// sizes, as far as the lexicon has circles: no two levels share their letters, and the long circles
// are few. Where a size is short, a chapter for which it is the smallest size comes first, and the
// others share the rest in proportion and take smaller circles instead.
constexpr double kUsableCircles = 0.97;

std::vector<std::vector<std::size_t>> LetterSchedule(std::span<const ChapterPlan> plan, const LevelGenerator& generator,
                                                     ContentRandom& random) {
  std::size_t shortest = plan.front().minLetters, longest = plan.front().maxLetters;
  for (const ChapterPlan& chapter : plan) {
    shortest = std::min(shortest, chapter.minLetters);
    longest = std::max(longest, chapter.maxLetters);
  }
  std::vector<int> remaining;
  for (const ChapterPlan& chapter : plan) remaining.push_back(chapter.levels);
  std::vector<std::vector<std::size_t>> sizes(plan.size());
  // Works from the longest circle down, so levels that a scarce long size cannot take are still in
  // `remaining` for the smaller ones.
  for (std::size_t letters = longest; letters >= shortest; --letters) {
    // Some circles spell too few answers to make a level.
    double supply = kUsableCircles * static_cast<double>(generator.CircleCount(letters));
    std::vector<double> wanted(plan.size(), 0);
    double optional = 0;
    for (std::size_t c = 0; c < plan.size(); ++c) {
      if (letters < plan[c].minLetters || letters > plan[c].maxLetters) continue;
      if (letters == plan[c].minLetters) {
        // At its smallest size a chapter has nowhere left to go, so its whole remainder is
        // reserved first; supply may become negative.
        supply -= remaining[c];
      } else {
        // An even split over the sizes still open: 50 levels of 7 to 9 letters want 50 / 3 = 16.67
        // at 9, and the 33 left after rounding want 33 / 2 = 16.5 at 8.
        wanted[c] = static_cast<double>(remaining[c]) / static_cast<double>(letters - plan[c].minLetters + 1);
        optional += wanted[c];
      }
    }
    // With 37 circles left and 74 wanted, the share is 0.5. The clamp turns a negative supply into
    // 0 and keeps a rich supply from giving more than was wanted.
    const double share = optional <= 0 ? 0 : std::clamp(supply / optional, 0.0, 1.0);
    for (std::size_t c = 0; c < plan.size(); ++c) {
      if (letters < plan[c].minLetters || letters > plan[c].maxLetters) continue;
      // Adding 0.5 rounds to nearest: at full share 16.67 becomes 17, then 16.5 becomes 17, and
      // the last 16 levels get 7 letters. The smallest size takes the exact remainder, so each
      // chapter ends with its planned number of levels.
      const int count = letters == plan[c].minLetters ? remaining[c] : static_cast<int>(wanted[c] * share + 0.5);
      sizes[c].insert(sizes[c].end(), static_cast<std::size_t>(count), letters);
      remaining[c] -= count;
    }
    // `letters` is unsigned, so going below 0 would wrap round and the loop would not end.
    if (letters == 0) break;
  }
  // The sizes were appended from longest to shortest; shuffling mixes them within the chapter.
  for (std::vector<std::size_t>& chapter : sizes) random.Shuffle(chapter);
  return sizes;
}

std::string SizeList(std::span<const ChapterPlan> plan) {
  std::string list;
  for (const ChapterPlan& chapter : plan) list += (list.empty() ? "" : ",") + std::to_string(chapter.levels);
  return list;
}

chStr ChapterSummary(const std::vector<chapterM>& chapters) {
  chStr summary;
  for (const chapterM& chapter : chapters) {
    summary.levels.push_back(static_cast<int>(chapter.levels.size()));
    for (const wordCA& level : chapter.levels) {
      summary.words += static_cast<int>(level.words.size());
      summary.hideWords += static_cast<int>(level.hiddenWord.size());
    }
  }
  return summary;
}

int MostLevelsOfAnAnswer(const std::vector<chapterM>& chapters) {
  std::map<std::string, int> levels;
  for (const chapterM& chapter : chapters)
    for (const wordCA& level : chapter.levels) {
      // The set makes a level count once per answer, even if two of its words become equal after
      // folding.
      std::set<std::string> words;
      for (const std::string& word : level.words) words.insert(WordList::FoldAlef(word));
      for (const std::string& word : words) ++levels[word];
    }
  int most = 0;
  for (const auto& [word, count] : levels) most = std::max(most, count);
  return most;
}

std::string ExtraWordList(const ContentLexicon& lexicon) {
  std::vector<std::string> folded;
  folded.reserve(lexicon.dictionary().size());
  for (const std::string& word : lexicon.dictionary()) folded.push_back(WordList::FoldAlef(word));
  std::sort(folded.begin(), folded.end());
  // unique drops only neighbouring equals, so it needs the sort above.
  folded.erase(std::unique(folded.begin(), folded.end()), folded.end());
  std::string text;
  // Each word ends with a newline, which Build relies on when it counts the extra words.
  for (const std::string& word : folded) text += word + "\n";
  return text;
}

}  // namespace

std::span<const ContentBuilder::ChapterPlan> ContentBuilder::PersianPlan() { return kPersianPlan; }

std::optional<ContentBuilder::Summary> ContentBuilder::Build(const Options& options, std::string& error) {
  const std::optional<WordListSources> lists = WordListSources::Load(options.lists, error);
  if (!lists) return std::nullopt;
  const ContentLexicon persian = ContentLexicon::Persian(*lists);
  const ContentLexicon english = ContentLexicon::English(*lists);

  ContentRandom random(options.seed);
  LevelGenerator generator(persian, random);
  std::vector<chapterM> made;
  // The whole schedule is made once before the loop starts, so its shuffles come before the first
  // chapter is generated.
  for (const std::vector<std::size_t>& letters : LetterSchedule(kPersianPlan, generator, random)) {
    const std::string id = fmt::format("ch{}", made.size() + 1);
    std::optional<chapterM> chapter = generator.Chapter(id, letters, made.empty());
    if (!chapter) {
      error = fmt::format("the word lists give too few levels for chapter {}", id);
      return std::nullopt;
    }
    made.push_back(std::move(*chapter));
  }
  std::optional<std::vector<chapterM>> chapters = std::move(made);
  std::vector<std::vector<chapterM>> extraChapters(kExtraChapters);
  for (int c = 0; c < kExtraChapters; ++c) {
    // Three copies of one plan entry make three variants of the same size: ex1-v1 to ex1-v3 have
    // 10 levels each.
    const std::vector<ChapterPlan> variants(kVariantsPerExtraChapter, kPersianPlan[c]);
    auto made = Chapters(generator, variants, fmt::format("ex{}-v", c + 1), c == 0, error);
    if (!made) return std::nullopt;
    extraChapters[static_cast<std::size_t>(c)] = std::move(*made);
  }
  std::vector<chapterM> challenges;
  for (int n = 1; n <= kChallengeFiles; ++n) {
    auto challenge = generator.ChallengeChapter(fmt::format("cht{}", n), kLevelsPerChallengeFile,
                                                kChallengeMinLetters, kChallengeMaxLetters);
    if (!challenge) {
      error = fmt::format("the word lists give too few challenge levels for challenge file {}", n);
      return std::nullopt;
    }
    challenges.push_back(std::move(*challenge));
  }
  // A source of its own, so the English levels do not shift when the Persian parts draw more or
  // fewer numbers.
  ContentRandom englishRandom(options.seed ^ kEnglishStream);
  LevelGenerator englishGenerator(english, englishRandom);
  std::optional<std::vector<chapterM>> englishChapters = Chapters(englishGenerator, kEnglishPlan, "en", false, error);
  if (!englishChapters) return std::nullopt;

  Writer writer(options.out, options.passLock, options.seed);
  ContentManifest manifest;
  manifest.allchapters = "allchapters.txt";
  manifest.allchapters_split = "allchapters_split.txt";
  manifest.allwords = "allwords.txt";
  // The results of these writes are ignored here, since the writer holds on to the first error.
  writer.Plain(manifest.allchapters, SizeList(kPersianPlan));
  const chStr summary = ChapterSummary(*chapters);
  writer.Encrypted(manifest.allchapters_split, ContentJson::ToJson(summary));
  for (std::size_t i = 0; i < chapters->size(); ++i) {
    manifest.chapters.push_back(fmt::format("chapters/chapter_{:02}.txt", i + 1));
    writer.Encrypted(manifest.chapters.back(), ContentJson::ToJson((*chapters)[i]));
  }
  for (std::size_t i = 0; i < englishChapters->size(); ++i) {
    manifest.englishChapter.push_back(fmt::format("english/chapter_{:02}.json", i + 1));
    writer.Plain(manifest.englishChapter.back(), ContentJson::ToJson((*englishChapters)[i]));
  }
  for (std::size_t c = 0; c < extraChapters.size(); ++c) {
    auto& paths = manifest.extraChapters.emplace_back();
    for (std::size_t v = 0; v < extraChapters[c].size(); ++v) {
      paths.push_back(fmt::format("extra/chapter_{:02}_variant_{}.json", c + 1, v + 1));
      writer.Plain(paths.back(), ContentJson::ToJson(extraChapters[c][v]));
    }
  }
  for (std::size_t i = 0; i < challenges.size(); ++i) {
    manifest.challenges.push_back(fmt::format("challenges/challenge_{:02}.txt", i + 1));
    writer.Encrypted(manifest.challenges.back(), ContentJson::ToJson(challenges[i]));
  }
  const std::string allwords = ExtraWordList(persian);
  writer.Plain(manifest.allwords, allwords);
  // The manifest goes last and only if nothing failed, so a run with an earlier write error does
  // not write a manifest for incomplete content.
  if (!writer.error().empty() || !writer.Plain(ContentManifest::kFileName, manifest.ToJson().dump(2) + "\n")) {
    error = writer.error();
    return std::nullopt;
  }

  Summary result;
  result.chapters = static_cast<int>(chapters->size());
  // Covers the main chapters only; variants and challenges are reported just by their number of
  // chapters and files.
  result.levels = std::accumulate(summary.levels.begin(), summary.levels.end(), 0);
  result.answerWords = summary.words;
  result.extraChapters = kExtraChapters;
  result.challenges = kChallengeFiles;
  result.englishChapters = static_cast<int>(englishChapters->size());
  for (const chapterM& chapter : *englishChapters) result.englishLevels += static_cast<int>(chapter.levels.size());
  result.mostLevelsOfAnAnswer = MostLevelsOfAnAnswer(*chapters);
  result.extraWords = static_cast<std::size_t>(std::count(allwords.begin(), allwords.end(), '\n'));
  return result;
}
