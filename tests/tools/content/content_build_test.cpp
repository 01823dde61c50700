// The content the build ships (the `content` target, from the installed word lists), and builds
// like it.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/asset_crypto.h"
#include "core/content_json.h"
#include "platform/settings.h"
#include "tools/content_builder.h"
#include "tools/content_lexicon.h"
#include "tools/content_stats.h"
#include "tools/word_list.h"
#include "wordtool_run.h"

namespace {

namespace fs = std::filesystem;

// Reads the content folder that the build has already made, starting from its manifest. The tests
// share that folder and must leave it unchanged: one that needs a changed set or another build
// works in a folder from FreshFolder.
class ContentBuildTest : public testing::Test {
 protected:
  // The manifest is read anew for each test. If it is missing or broken, parse throws and
  // GoogleTest fails the test before its body runs.
  void SetUp() override { manifest_ = nlohmann::json::parse(ReadAll(folder_ / "manifest.json")); }

  // Builds a whole content set into out with the pass lock of the same settings folder that
  // PassLock reads, so the tests can decrypt what it writes.
  static WordtoolRun Build(const fs::path& out, int seed) {
    return WordtoolRun::With("build --out " + out.string() + " --seed " + std::to_string(seed) +
                             " --pass-lock-from " + NISO_SETTINGS_DIR);
  }
  static std::string PassLock() { return platform::BuildSettings::LoadFolder(NISO_SETTINGS_DIR).GetString("MyPassLock"); }
  // Reads one chapter file by its manifest path. The caller must know the kind: files under
  // "chapters" and "challenges" are encrypted, those under "extraChapters" and "englishChapter"
  // are plain JSON. A file that can't be read as a chapter fails the test and comes back as a
  // chapter without levels, so loops over its levels then check nothing more.
  chapterM Chapter(const std::string& path, bool encrypted) const {
    std::string text = ReadAll(folder_ / path);
    if (encrypted) text = AssetCrypto::Decrypt(text, PassLock());
    std::optional<chapterM> chapter = ContentJson::FromJson<chapterM>(text);
    EXPECT_TRUE(chapter) << path;
    return chapter.value_or(chapterM{});
  }
  // Flattens the manifest into one list of paths. Three keys hold a single path, three hold a
  // list, and "extraChapters" holds a list of variants for each chapter, hence the double loop.
  // The manifest's own name is not among them.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths{manifest_["allchapters"], manifest_["allchapters_split"], manifest_["allwords"]};
    for (const char* list : {"chapters", "englishChapter", "challenges"})
      for (const auto& path : manifest_[list]) paths.push_back(path);
    for (const auto& variants : manifest_["extraChapters"])
      for (const auto& path : variants) paths.push_back(path);
    return paths;
  }
  // Counts code points, not bytes: "زر" is 2 letters but 4 bytes of UTF-8. Being static, it can be
  // called from lambdas that capture nothing.
  static std::size_t Letters(const std::string& text) { return WordList::ToU32(text).size(); }

  const fs::path folder_ = NISO_BUILT_CONTENT;
  nlohmann::json manifest_;
};

// The key set is compared as a whole, so an additional key fails the test just as a missing one
// does.
TEST_F(ContentBuildTest, ManifestNamesEveryAssetByItsFieldWithRelativePaths) {
  std::set<std::string> keys;
  for (const auto& [key, value] : manifest_.items()) keys.insert(key);
  EXPECT_EQ(keys, (std::set<std::string>{"allchapters", "allchapters_split", "chapters", "englishChapter",
                                         "extraChapters", "challenges", "allwords"}));
  EXPECT_TRUE(manifest_["allchapters"].is_string());
  EXPECT_TRUE(manifest_["allchapters_split"].is_string());
  EXPECT_TRUE(manifest_["allwords"].is_string());
  EXPECT_EQ(manifest_["challenges"].size(), 27u);
  // An assertion, as the sizes of the single entries are looked at next.
  ASSERT_EQ(manifest_["extraChapters"].size(), 2u);
  for (const auto& variants : manifest_["extraChapters"]) EXPECT_EQ(variants.size(), 3u);
  EXPECT_GE(manifest_["englishChapter"].size(), 1u);

  for (const std::string& path : Paths()) {
    EXPECT_TRUE(fs::path(path).is_relative()) << path;
    EXPECT_TRUE(fs::is_regular_file(folder_ / path)) << path;
  }
}

// Checks the shape of the regular chapters: the first has circles of 3 or 4 letters, the last of 7
// or more, and each level's answers run from short to long. Totals gathered on the way are checked
// after the loop.
TEST_F(ContentBuildTest, ChaptersGrowFromSmallCirclesToLongOnes) {
  const std::string sizeList = ReadAll(folder_ / manifest_["allchapters"].get<std::string>());
  int levels = 0;
  std::size_t coinLevels = 0;
  const auto& chapters = manifest_["chapters"];
  for (std::size_t c = 0; c < chapters.size(); ++c) {
    const chapterM chapter = Chapter(chapters[c], true);
    EXPECT_GE(chapter.levels.size(), 10u);
    EXPECT_LE(chapter.levels.size(), 50u);
    levels += static_cast<int>(chapter.levels.size());
    // Made anew for each chapter, so this finds repeats within one chapter only;
    // NoLettersComeBackAndNoAnswerWearsOut looks across the whole set.
    std::set<std::u32string> circles;
    for (const wordCA& level : chapter.levels) {
      const std::size_t letters = Letters(level.mainWordText);
      if (c == 0) {
        EXPECT_TRUE(letters == 3 || letters == 4) << level.id;
      }
      if (c + 1 == chapters.size()) {
        EXPECT_GE(letters, 7u) << level.id;
      }
      std::u32string circle = WordList::ToU32(level.mainWordText);
      // Sorting the letters gives one key for all orders of a circle: "سبا" and "باس" become the
      // same string, and the second insert is then refused.
      std::sort(circle.begin(), circle.end());
      EXPECT_TRUE(circles.insert(circle).second) << level.id << " repeats a circle of its chapter";

      EXPECT_GE(level.words.size(), 3u) << level.id;
      EXPECT_LE(level.words.size(), 12u) << level.id;
      // Words of equal length may stand in any order; only a shorter word after a longer one
      // fails.
      EXPECT_TRUE(std::is_sorted(level.words.begin(), level.words.end(),
                                 [](const std::string& a, const std::string& b) { return Letters(a) < Letters(b); }))
          << level.id;
      // A circle is an answer word's letters: the last row uses them all.
      EXPECT_EQ(Letters(level.words.back()), letters) << level.id;
      for (const std::string& word : level.words) EXPECT_FALSE(WordList::HasZeroWidthNonJoiner(word)) << level.id;
      if (level.starsNumber == 1) ++coinLevels;
    }
  }
  EXPECT_GE(levels, 1000);
  EXPECT_GT(coinLevels, 0u);
  // Coin levels must exist but stay the minority: of 1040 levels, at most 519 may be such.
  EXPECT_LT(coinLevels, static_cast<std::size_t>(levels) / 2);
  // The size list has one count per chapter with commas between them, so "12,10,15" has 2 commas
  // for 3 chapters.
  EXPECT_EQ(std::count(sizeList.begin(), sizeList.end(), ',') + 1, static_cast<long>(chapters.size()));
}

// Saved progress names chapters and levels by number, and the game grows harder chapter by chapter:
// every chapter keeps its levels and spreads its circles over all the sizes planned for it, however
// few circles of the longest sizes the word lists have.
TEST_F(ContentBuildTest, EveryChapterKeepsItsLevelsAndSpreadsItsCirclesOverItsSizes) {
  std::string error;
  const std::optional<ContentStats> stats = ContentStats::Collect(folder_, PassLock(), error);
  ASSERT_TRUE(stats) << error;
  const std::span<const ContentBuilder::ChapterPlan> plan = ContentBuilder::PersianPlan();
  // Both lists are indexed by the same number below, so a difference in length must stop the test
  // here.
  ASSERT_EQ(stats->chapters.size(), plan.size());
  for (std::size_t c = 0; c < plan.size(); ++c) {
    SCOPED_TRACE("chapter " + std::to_string(c + 1));
    const ContentStats::Chapter& chapter = stats->chapters[c];
    EXPECT_EQ(chapter.levels, plan[c].levels);
    EXPECT_EQ(chapter.minLetters, plan[c].minLetters);
    EXPECT_EQ(chapter.maxLetters, plan[c].maxLetters);
    // The smallest and largest circle alone would not show a chapter made almost wholly of one
    // size, so the mean must also lie near the middle. For a plan of 3 to 4 letters the middle is
    // 3.5, and means from about 3.35 to 3.65 pass.
    EXPECT_NEAR(chapter.meanLetters, static_cast<double>(plan[c].minLetters + plan[c].maxLetters) / 2, 0.15);
  }
}

// A player must not meet the same puzzle twice, nor the same few words in level after level.
TEST_F(ContentBuildTest, NoLettersComeBackAndNoAnswerWearsOut) {
  std::string error;
  const std::optional<ContentStats> stats = ContentStats::Collect(folder_, PassLock(), error);
  ASSERT_TRUE(stats) << error;
  // The exact number is pinned because a level more or less would shift the numbers that saved
  // progress refers to.
  EXPECT_EQ(stats->levels, 1040);
  EXPECT_GT(stats->extraLevels, 0);
  EXPECT_GT(stats->challengeLevels, 0);
  // Each set of letters used more than once becomes a failure of its own, so one run lists them
  // all. The first and last level name both places of a pair; with three or more, those between
  // are left out.
  for (const ContentStats::LetterSet& set : stats->repeated)
    ADD_FAILURE() << set.letters << " in " << set.levels.front() << " and " << set.levels.back();
  ASSERT_FALSE(stats->answers.empty());
  // Looks at the first answer alone, so it relies on Collect putting the answer used in the most
  // levels first.
  EXPECT_LE(stats->answers.front().levels, 15) << stats->answers.front().word;
}

TEST_F(ContentBuildTest, CountryLanguageAndScriptNamesAreExtraWordsButNoAnswers) {
  const std::vector<std::string> names = ContentLexicon::PersianLocaleNames();
  // The search needs the names in byte order. This known name also guards the loop below, which
  // would pass without checking anything if the list were empty.
  ASSERT_TRUE(std::binary_search(names.begin(), names.end(), "نپال"));
  // Each path goes with the flag Chapter needs: true for encrypted files, false for the plain
  // variants.
  std::vector<std::pair<std::string, bool>> files;
  for (const auto& path : manifest_["chapters"]) files.emplace_back(path, true);
  for (const auto& path : manifest_["challenges"]) files.emplace_back(path, true);
  for (const auto& variants : manifest_["extraChapters"])
    for (const auto& path : variants) files.emplace_back(path, false);
  // Answers may be spelled with "آ", so each word is folded before it is looked up; without that,
  // a name spelled with it would slip past a list of folded names.
  for (const auto& [path, encrypted] : files)
    for (const wordCA& level : Chapter(path, encrypted).levels)
      for (const std::string& word : level.words)
        EXPECT_FALSE(std::binary_search(names.begin(), names.end(), WordList::FoldAlef(word))) << level.id << " " << word;
  const std::string words = ReadAll(folder_ / manifest_["allwords"].get<std::string>());
  // The line breaks on both sides make this match a whole line and not a part of a longer word.
  EXPECT_NE(words.find("\nنپال\n"), std::string::npos);
}

// Plants one repeated circle in a copy of the built content and expects lint to name both places,
// while the untouched content passes.
TEST_F(ContentBuildTest, LintFailsOnACopyWithTwoLevelsOfTheSameLetters) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // copy.
  const fs::path copy = FreshFolder("content_build_repeated_letters_" + std::to_string(::getpid())) / "content";
  fs::copy(folder_, copy, fs::copy_options::recursive);
  // The last chapter's first level, its letters turned round, in place of a challenge level.
  const std::string chapterPath = manifest_["chapters"].back(), challengePath = manifest_["challenges"][0];
  const chapterM chapter = Chapter(chapterPath, true);
  chapterM challenge = Chapter(challengePath, true);
  ASSERT_FALSE(chapter.levels.empty());
  ASSERT_FALSE(challenge.levels.empty());
  challenge.levels[0] = chapter.levels[0];
  std::u32string letters = WordList::ToU32(challenge.levels[0].mainWordText);
  // Turning the letters round changes the text but not the letters, so lint can't find the repeat
  // by comparing the circles as strings.
  std::reverse(letters.begin(), letters.end());
  challenge.levels[0].mainWordText = WordList::ToUtf8(letters);
  // The file is encrypted again with the same pass lock; otherwise lint would stop at a file it
  // can't decrypt and not see the letters.
  WriteAll(copy / challengePath, AssetCrypto::Encrypt(ContentJson::ToJson(challenge), PassLock()));

  // The original is linted first, so that the failure of the copy can only come from the level
  // planted in it.
  const WordtoolRun clean = WordtoolRun::With("lint " + folder_.string() + " --pass-lock-from " + NISO_SETTINGS_DIR);
  EXPECT_EQ(clean.exitCode, 0) << clean.out;
  const WordtoolRun run = WordtoolRun::With("lint " + copy.string() + " --pass-lock-from " + NISO_SETTINGS_DIR);
  EXPECT_EQ(run.exitCode, 1);
  // Chapters come before challenges, so the challenge level is reported as the repeat and the
  // chapter level as the place where the letters were first seen.
  EXPECT_NE(run.out.find(challengePath + ": level 1: the same letters as " + chapterPath + ": level 1"),
            std::string::npos)
      << run.out;
}

TEST_F(ContentBuildTest, ExtraChaptersArePlainVariantsOfTheirChapter) {
  for (std::size_t c = 0; c < manifest_["extraChapters"].size(); ++c) {
    // Entry c of "extraChapters" belongs to entry c of "chapters": the position is the only link
    // between them.
    const chapterM regular = Chapter(manifest_["chapters"][c], true);
    std::set<std::string> firstLevels;
    for (const auto& path : manifest_["extraChapters"][c]) {
      const chapterM variant = Chapter(path, false);
      EXPECT_EQ(variant.levels.size(), regular.levels.size()) << path;
      if (!variant.levels.empty()) firstLevels.insert(variant.levels.front().mainWordText);
    }
    // Two different first circles among the variants are enough. Only when all of them start with
    // the same circle do they count as copies.
    EXPECT_GT(firstLevels.size(), 1u) << "the variants of extra chapter " << c + 1 << " are copies";
  }
}

TEST_F(ContentBuildTest, ChallengeLevelsHaveHalvesAndSpecialWords) {
  for (const auto& path : manifest_["challenges"]) {
    const chapterM challenge = Chapter(path, true);
    EXPECT_EQ(challenge.levels.size(), 10u) << path;
    for (const wordCA& level : challenge.levels) {
      EXPECT_GT(level.startChallenge, 0) << level.id;
      EXPECT_GE(level.endChallenge, level.startChallenge) << level.id;
      EXPECT_GE(level.hiddenWord.size(), 2u) << level.id;
      EXPECT_LE(level.hiddenWord.size(), 5u) << level.id;
      // The first half plays without the circle's last letter and must still leave words to score.
      std::u32string firstHalf = WordList::ToU32(level.mainWordText);
      firstHalf.pop_back();
      // Counts the answers that score in the first half: at least startChallenge letters long and
      // spelled without the circle's last letter. With the circle "abcd" and a startChallenge of
      // 3, "abc" counts, "ab" is too short and "dab" needs the missing "d".
      const auto scoring = std::count_if(level.words.begin(), level.words.end(), [&](const std::string& word) {
        return Letters(word) >= static_cast<std::size_t>(level.startChallenge) && WordList::Spells(firstHalf, word);
      });
      EXPECT_GE(scoring, 3) << level.id;
    }
  }
}

TEST_F(ContentBuildTest, ExtraWordListIsFoldedAndLarge) {
  const std::string words = ReadAll(folder_ / manifest_["allwords"].get<std::string>());
  // Each word ends its line, so line breaks count the words.
  EXPECT_GT(std::count(words.begin(), words.end(), '\n'), 200000);
  // A byte search is enough for these letters: in UTF-8, the bytes of one character can't match
  // from the middle of another.
  EXPECT_EQ(words.find("آ"), std::string::npos);
  EXPECT_EQ(words.find("\xe2\x80\x8c"), std::string::npos);  // zero-width non-joiner
  // This is the Arabic yeh. It looks much like the Persian "ی" but is another code point, so a
  // word spelled with it would not equal the same word typed with the Persian letter.
  EXPECT_EQ(words.find("ي"), std::string::npos);
}

TEST_F(ContentBuildTest, EnglishChaptersUseEnglishLetters) {
  for (const auto& path : manifest_["englishChapter"]) {
    const chapterM chapter = Chapter(path, false);
    EXPECT_FALSE(chapter.levels.empty()) << path;
    for (const wordCA& level : chapter.levels) {
      // Going byte by byte, this refuses capitals, digits and every byte of a letter outside
      // ASCII.
      EXPECT_TRUE(std::all_of(level.mainWordText.begin(), level.mainWordText.end(),
                              [](char c) { return c >= 'a' && c <= 'z'; }))
          << level.id;
      EXPECT_GE(level.words.size(), 3u) << level.id;
    }
  }
}

// Encrypted files are compared byte for byte as well, so the build must get the same salts from
// the same seed; random ones would make each build differ.
TEST_F(ContentBuildTest, SameSeedGivesTheSameBytesAndAnotherSeedOtherLevels) {
  const fs::path again = FreshFolder("content_build_same_seed");
  ASSERT_EQ(Build(again, NISO_CONTENT_SEED).exitCode, 0);
  std::vector<std::string> paths = Paths();
  // Paths lists what the manifest names but not the manifest itself, which must come out the same
  // too.
  paths.push_back("manifest.json");
  for (const std::string& path : paths) EXPECT_EQ(ReadAll(folder_ / path), ReadAll(again / path)) << path;

  const fs::path other = FreshFolder("content_build_other_seed");
  ASSERT_EQ(Build(other, NISO_CONTENT_SEED + 1).exitCode, 0);
  const std::string first = manifest_["chapters"][0];
  // Compares plain texts, since two cipher texts could differ by their salt alone. If neither file
  // could be decrypted, both sides would be empty and the test would fail.
  EXPECT_NE(AssetCrypto::Decrypt(ReadAll(folder_ / first), PassLock()),
            AssetCrypto::Decrypt(ReadAll(other / first), PassLock()));
}

// A build without enough words must exit with 1, say why, and leave no manifest, so that nothing
// takes a half-made folder for finished content.
TEST(ContentBuildErrorTest, ListsTooSmallOrMissingFailTheBuild) {
  const fs::path out = FreshFolder("content_build_small");
  const struct {
    std::string lists, message;
  } cases[] = {{std::string(NISO_CONTENT_FIXTURES) + "/small_lists", "too few levels"},
               {"/nonexistent", "no words in /nonexistent/fa_IR.dic"}};
  for (const auto& c : cases) {
    // The last argument adds the error messages to run.out, where the expected text is looked for.
    const WordtoolRun run = WordtoolRun::With("build --out " + out.string() + " --lists " + c.lists + " " + PassLockOption(), true);
    EXPECT_EQ(run.exitCode, 1) << c.lists;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(out / "manifest.json")) << c.lists;
  }
}

}  // namespace
