/*
 * Tests how GameCenter draws one variant for each level of an extra chapter, saves the draw as a
 * comma-separated list under ex_chap_1 and reads it back. The helpers build content whose level
 * ids tell the variant, so an id such as 3-7 shows which one was used, and parse the saved list
 * for comparison. Odd saved lists and huge level counts come next. The last two tests check the
 * spread of GetRandomAdv, with a fixed seed so that runs repeat.
 */
#include <array>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/content_json.h"
#include "core/game_center.h"
#include "core_fixture.h"
#include "platform/engine/random.h"
#include "platform/sqlite/sqlite_store.h"

namespace fs = std::filesystem;

namespace {

// Extra chapter 1 with `variants` variants of `levels` levels; level l of variant v has id "v-l".
ContentAssets ExtraChapterContent(int levels, int variants) {
  ContentAssets assets;
  // Level counts by chapter: with 20 levels the list is "20,30", which gives chapter 1 its 20.
  assets.allchapters = std::to_string(levels) + ",30";
  ex_chapter_first extra;
  for (int v = 0; v < variants; ++v) {
    chapterM chapter;
    for (int l = 1; l <= levels; ++l) chapter.levels.emplace_back().id = std::to_string(v) + "-" + std::to_string(l);
    extra.chapters.push_back(ContentJson::ToJson(chapter));
  }
  assets.extraChapters.push_back(extra);
  return assets;
}

// Splits at the commas. The end of the text closes the last number, and start then passes size()
// and ends the loop, so "0,0,0" gives three zeros. An empty text or an empty field makes std::stoi
// throw, so this is for well-formed draws.
std::vector<int> SavedDraw(platform::KeyValueStore& kv) {
  std::vector<int> draw;
  std::string text = kv.GetString("ex_chap_1");
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    draw.push_back(std::stoi(text.substr(start, comma - start)));
    start = comma + 1;
  }
  return draw;
}

using ExtraChapterTest = CoreFixture;

TEST_F(ExtraChapterTest, EachLevelGetsOneVariantDrawnOnceForGood) {
  const fs::path file = fs::path(::testing::TempDir()) / "extra_chapter_draw.db";
  fs::remove(file);
  engine::Random::Seed(11);
  std::vector<std::string> firstIds;
  std::vector<int> firstDraw;
  {
    // The block destroys this first store object before the same file is opened again below.
    platform::SqliteStore disk(file);
    platform::ServiceHub::Get().store = &disk;
    const ContentAssets assets = ExtraChapterContent(20, 5);
    ContentAssets::SetCurrent(&assets);
    EXPECT_EQ(GameCenter::GetExtraChapterStore(1, 1), 0) << "nothing drawn yet";
    for (int level = 1; level <= 20; ++level) {
      const auto level_record = GameCenter::LoadLevelRecord(1, level);
      ASSERT_TRUE(level_record) << level;
      firstIds.push_back(level_record->id);
    }
    firstDraw = SavedDraw(disk);
    ASSERT_EQ(firstDraw.size(), 20u);
    for (int level = 1; level <= 20; ++level) {
      EXPECT_GE(firstDraw[level - 1], 0);
      // Five variants are numbered 0 to 4.
      EXPECT_LE(firstDraw[level - 1], 4);
      EXPECT_EQ(firstIds[level - 1], std::to_string(firstDraw[level - 1]) + "-" + std::to_string(level));
      EXPECT_EQ(GameCenter::GetExtraChapterStore(1, level), firstDraw[level - 1]);
    }
    // One line for each of the 20 loads; the GetExtraChapterStore reads in between add none.
    EXPECT_EQ(LogCount("[CHAPTER 1 EXTRA CHAPTER "), 20);
    // At least one and not exactly one, since other levels may have drawn the same variant as
    // level 1.
    EXPECT_GE(LogCount("[CHAPTER 1 EXTRA CHAPTER " + std::to_string(firstDraw[0]) + "]"), 1);
  }
  // A restart: new store object over the same file, new content objects, another random sequence.
  engine::Random::Seed(12345);
  platform::SqliteStore disk(file);
  platform::ServiceHub::Get().store = &disk;
  const ContentAssets assets = ExtraChapterContent(20, 5);
  ContentAssets::SetCurrent(&assets);
  // Asked backwards and under another seed, a fresh draw would almost surely differ, so equal ids
  // mean that the saved list was used.
  for (int level = 20; level >= 1; --level) EXPECT_EQ(GameCenter::LoadLevelRecord(1, level)->id, firstIds[level - 1]);
  EXPECT_EQ(SavedDraw(disk), firstDraw);
  ContentAssets::SetCurrent(nullptr);
  platform::ServiceHub::Get().store = &saved;
  fs::remove(file);
}

TEST_F(ExtraChapterTest, AnExtraChapterReplacesTheRegularFile) {
  ContentAssets assets = ExtraChapterContent(3, 1);
  assets.chapters = {"the regular file is not read", "not read either"};
  ContentAssets::SetCurrent(&assets);
  // Variants count from 0 and levels from 1, so 0-2 is the sole variant of level 2.
  EXPECT_EQ(GameCenter::LoadLevelRecord(1, 2)->id, "0-2");
  EXPECT_EQ(saved.GetString("ex_chap_1"), "0,0,0");
  // Chapters count from 1 and the content holds one extra chapter, so 2 and 0 lie just outside on
  // either side.
  EXPECT_EQ(GameCenter::GetExtraChapter(2, 1), std::nullopt);
  EXPECT_EQ(GameCenter::GetExtraChapter(0, 1), std::nullopt);
}

TEST_F(ExtraChapterTest, ASavedDrawThatDoesNotFitReadsAsTheFirstVariant) {
  const ContentAssets assets = ExtraChapterContent(3, 2);
  ContentAssets::SetCurrent(&assets);
  saved.SetString("ex_chap_1", "1,x");
  // From "1,x" level 1 reads its 1, while x is no number and level 3 has no entry, so those two
  // read as 0.
  EXPECT_EQ(GameCenter::GetExtraChapterStore(1, 1), 1);
  EXPECT_EQ(GameCenter::GetExtraChapterStore(1, 2), 0);
  EXPECT_EQ(GameCenter::GetExtraChapterStore(1, 3), 0);
  EXPECT_EQ(GameCenter::GetExtraChapterStore(2, 1), 0);
  EXPECT_EQ(LogCount("has no variant for level"), 2);
  // 7 is a number, so it is not replaced by 0; with only variants 0 and 1 in the content, the
  // lookup comes back empty.
  saved.SetString("ex_chap_1", "7,0,0");
  EXPECT_EQ(GameCenter::GetExtraChapter(1, 1), std::nullopt) << "variant 7 does not exist";
}

TEST_F(ExtraChapterTest, AHugeLevelCountDrawsNoMoreThanAChapterHolds) {
  // A count of 1e8 once wrote a 200 MB draw; 2^31 - 1 took minutes and gigabytes.
  for (const char* count : {"100000000", "2147483647"}) {
    SCOPED_TRACE(count);
    // The key is removed so that the second count has to make a draw of its own.
    saved.DeleteKey("ex_chap_1");
    ContentAssets assets = ExtraChapterContent(3, 2);
    assets.allchapters = std::string(count) + ",30";
    ContentAssets::SetCurrent(&assets);
    GameCenter::SetExtraChapterStore(1);
    EXPECT_EQ(SavedDraw(saved).size(), static_cast<std::size_t>(chapterM::kMaxLevels));
  }
  EXPECT_EQ(LogCount("more than a chapter holds"), 2);
  // A saved draw far longer than a chapter is read up to the level asked.
  std::string longDraw = "1";
  // Builds a list of 1,000,001 numbers; only the first is 1, so a level read from the wrong place
  // would show.
  for (int i = 0; i < 1'000'000; ++i) longDraw += ",0";
  saved.SetString("ex_chap_1", longDraw);
  EXPECT_EQ(GameCenter::GetExtraChapterStore(1, 1), 1);
  EXPECT_EQ(GameCenter::GetExtraChapterStore(1, 50), 0);
}

TEST_F(ExtraChapterTest, RandomIndexIsNearUniformOverItsRange) {
  engine::Random::Seed(2024);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(GameCenter::GetRandomAdv(0), 0);
  constexpr int kDraws = 50000;
  std::array<int, 5> counts{};
  for (int i = 0; i < kDraws; ++i) {
    // The bound is inclusive, so 4 gives five possible values.
    const int index = GameCenter::GetRandomAdv(4);
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 4);
    ++counts[index];
  }
  // Binomial spread of one count: sqrt(n p (1 - p)) ≈ 89; five of them stay within 5 of it.
  const double expected = kDraws / 5.0, sigma = std::sqrt(kDraws * 0.2 * 0.8);
  // 10000 is expected for each index and sigma is about 89.4, so a count may stray by about 447.
  for (int index = 0; index < 5; ++index) EXPECT_NEAR(counts[index], expected, 5 * sigma) << index;
}

TEST_F(ExtraChapterTest, TheLastIndexTakesTheRestOfTheRange) {
  // r = 60000: every index below r has a share of 1 in 100001 draws, r itself the other 40001.
  engine::Random::Seed(7);
  constexpr int kDraws = 20000;
  // An even spread over the 60001 values would hit 60000 less than once in 20000 draws; the uneven
  // share gives about 8000 hits, so the two cannot be confused.
  int last = 0;
  for (int i = 0; i < kDraws; ++i) {
    const int index = GameCenter::GetRandomAdv(60000);
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 60000);
    last += index == 60000;
  }
  const double p = 40001.0 / 100001;
  // Sigma is about 69 here, which allows some 346 hits either way.
  EXPECT_NEAR(last, kDraws * p, 5 * std::sqrt(kDraws * p * (1 - p)));
}

}  // namespace
