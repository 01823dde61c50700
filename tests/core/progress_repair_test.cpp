/*
 * Checks that a progress record outside the content is moved to the nearest level that can be
 * played and that one inside is left alone. The first tests call ProgressRepair::Repaired directly
 * with the level counts of the chapters. The later ones go through GameCenter, which takes the
 * counts from the current content, loads the record, saves the repair and logs it. A running level
 * counts on through the chapters: level 3 of chapter 2, after a chapter of 10, is 13.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/content_json.h"
#include "core/progress_repair.h"
#include "core_fixture.h"

namespace {

// Chapters of 10, 15 and 20 levels: 45 in all, so finishing them leaves the record at running level 46.
const std::vector<int> kCounts = {10, 15, 20};

struct Case {
  const char* name;
  store saved;
  std::optional<store> repaired;  // none: inside the content already
};

bool Same(const store& a, const store& b) {
  return a.lastCh == b.lastCh && a.lastLv == b.lastLv && a.curCh == b.curCh && a.curLv == b.curLv &&
         a.allLv == b.allLv && a.lalv == b.lalv;
}

TEST(ProgressRepairTest, ARecordOutsideTheContentMovesToTheNearestPlayableLevel) {
  // The fields are lastCh, lastLv, curCh, curLv, allLv and lalv. A repaired allLv follows from
  // curCh and curLv, so chapter 2, level 1 gives 10 + 1 = 11. A lalv of -1 rises to that 11 and
  // one of 999 falls to 46. Chapter 4, level 1 stands for finished content and is valid, though
  // there are three chapters. A chapter below 1 goes to level 1, whatever level it had.
  const Case cases[] = {
      {"the first level", store{}, std::nullopt},
      {"inside, a replay", {3, 4, 2, 2, 12, 34}, std::nullopt},
      {"the content used up", {4, 1, 4, 1, 46, 46}, std::nullopt},
      {"a negative level", {1, 1, 1, -5, -5, 1}, store{1, 1, 1, 1, 1, 1}},
      {"a negative chapter", {-2, 3, -2, 3, 3, 3}, store{1, 1, 1, 1, 1, 3}},
      {"level 50 of a 10-level chapter", {1, 50, 1, 50, 50, 50}, store{1, 10, 1, 10, 10, 46}},
      {"the frontier past its chapter, the level inside", {2, 40, 2, 3, 13, 13}, store{2, 15, 2, 3, 13, 13}},
      {"a chapter past the last", {9, 4, 9, 4, 300, 300}, store{4, 1, 4, 1, 46, 46}},
      {"past the last chapter's first level", {4, 7, 4, 7, 52, 52}, store{4, 1, 4, 1, 46, 46}},
      {"a running level below the first", {2, 1, 2, 1, 0, 11}, store{2, 1, 2, 1, 11, 11}},
      {"a running level past the content", {2, 1, 2, 1, 999, 999}, store{2, 1, 2, 1, 11, 46}},
      {"the highest level reached below the first", {2, 1, 2, 1, 11, -1}, store{2, 1, 2, 1, 11, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<store> r = ProgressRepair::Repaired(c.saved, kCounts);
    ASSERT_EQ(r.has_value(), c.repaired.has_value()) << (r ? ContentJson::ToJson(*r) : "none");
    if (r) {
      EXPECT_TRUE(Same(*r, *c.repaired)) << ContentJson::ToJson(*r);
    }
  }
}

TEST(ProgressRepairTest, AChapterWithoutLevelsIsPassedOverAndNoContentLeavesTheRecordAlone) {
  const std::vector<int> counts = {10, 0, 5};
  // Chapter 2 is empty, so the record goes on to chapter 3, level 1, which is running level 10 + 0
  // + 1 = 11. The 13 reached before is within the content's limit of 16 and stays.
  const std::optional<store> r = ProgressRepair::Repaired({2, 3, 2, 3, 13, 13}, counts);
  ASSERT_TRUE(r);
  EXPECT_TRUE(Same(*r, {3, 1, 3, 1, 11, 13})) << ContentJson::ToJson(*r);
  // Without counts there is nothing to measure against, so even -5 is left as it is.
  EXPECT_FALSE(ProgressRepair::Repaired({1, -5, 1, -5, -5, -5}, {}));
}

using RepairProgressTest = CoreFixture;

TEST_F(RepairProgressTest, ARepairedRecordIsSavedWithALogLineAndStaysSoNextTime) {
  ContentAssets assets;
  assets.allchapters = "10,15";
  assets.chapters = {"a", "b"};  // only counted here, never decrypted
  ContentAssets::SetCurrent(&assets);
  saved.SetString("gjs", R"({"lastCh":1,"lastLv":50,"curCh":1,"curLv":50,"allLv":50,"lalv":50})");

  GameCenter::RepairProgress();
  // Level 50 of a 10-level chapter becomes 10, and lalv falls to 10 + 15 + 1 = 26.
  EXPECT_EQ(saved.GetString("gjs"), R"({"lastCh":1,"lastLv":10,"curCh":1,"curLv":10,"allLv":10,"lalv":26})");
  EXPECT_EQ(LogCount("lies outside the content"), 1);

  GameCenter::RepairProgress();
  EXPECT_EQ(LogCount("lies outside the content"), 1) << "the saved repair is inside";
}

TEST_F(RepairProgressTest, TheNonPersianModeCountsItsOwnChapterFilesAndAHugeCountIsHeldToAChapter) {
  GameCenter::other_language = false;
  chapterM twelve;
  twelve.levels.resize(12);
  ContentAssets assets;
  assets.allchapters = "2147483647";  // the Persian size list: not the other mode's
  assets.englishChapter = {ContentJson::ToJson(twelve)};
  ContentAssets::SetCurrent(&assets);
  // The 12 comes from the levels inside the English file.
  EXPECT_EQ(GameCenter::ChapterLevelCounts(), std::vector<int>{12});
  saved.SetString("gjs_e", R"({"curLv":30,"lastLv":30,"allLv":30,"lalv":30})");
  GameCenter::RepairProgress();
  EXPECT_EQ(GameCenter::LoadProgress().curLv, 12);

  GameCenter::other_language = true;
  // SetCurrent keeps a pointer to assets, so changes made here are seen without setting it again.
  assets.chapters = {"x"};
  EXPECT_EQ(GameCenter::ChapterLevelCounts(), std::vector<int>{chapterM::kMaxLevels});
  EXPECT_EQ(LogCount("more than a chapter holds"), 1);

  // Neither the list nor the file can say: nothing in the chapter is moved.
  assets.allchapters.clear();
  // With the list empty and x no readable chapter, nothing says that 30 is too high, so the record
  // stays.
  saved.SetString("gjs", R"({"lastCh":1,"lastLv":30,"curCh":1,"curLv":30,"allLv":30,"lalv":30})");
  GameCenter::RepairProgress();
  EXPECT_EQ(GameCenter::LoadProgress().curLv, 30);
}

}  // namespace
