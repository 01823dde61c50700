/*
 * Drives the gift letters on a three-row grid, where a run of wrong words makes the screen offer a
 * hidden letter. The tests feed wrong words through the WrongWordCounter coroutine and then read
 * the cells' gift flags. What was offered is kept as comma-separated triples of row, position and
 * taken (0 or 1), and opening a screen restores the gifts from that text. For this reason the
 * tests that start from saved gifts write dis_lv1 before Open.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/game_center.h"
#include "level/level_screen_fixture.h"
#include "screen/game_manager.h"

namespace {

class GiftLetterTest : public LevelScreenFixture {
 protected:
  void SetUp() override {
    LevelScreenFixture::SetUp();
    // Rows of 3, 4 and 5 letters.
    Content({{{"سلامت", {"سال", "سلام", "سلامت"}}, {"سلامت", {"سال", "سلام", "سلامت"}}}});
    // The running level from which gift letters are offered.
    SaveRecord(Record(1, 1, 1, 1, 1, 9));
    GameCenter::SaveGame("tut", 1);
    GameCenter::rewardedVideoReady = [] { return true; };
    GameCenter::unlockedFeature = [] { return true; };
  }
  void TearDown() override {
    // The hooks are static and would carry over into later tests, so they are emptied here.
    GameCenter::rewardedVideoReady = {};
    GameCenter::unlockedFeature = {};
    LevelScreenFixture::TearDown();
  }

  // Each coroutine gets 20 frames before the next one starts, so the words count one after the
  // other as in play.
  void WrongWords(int n) {
    for (int i = 0; i < n; ++i) {
      Gm().StartCoroutine(Gm().giftLetters.WrongWordCounter());
      Frames(20);
    }
  }
  int Offers() {
    int offers = 0;
    for (const WordLineScript* line : Gm().answerGrid.allWordLines)
      for (const WordWriteText* cell : line->totalWords) offers += cell->gift;
    return offers;
  }
};

TEST_F(GiftLetterTest, EachOfferNeedsALongerStreakUpToTheLevelsMost) {
  Open();
  Frames(60);
  // 3 wrong words, then 10, 18 and 25 more; the most per level is 3.
  const struct {
    int words;
    int offers;
  } steps[] = {{2, 0}, {1, 1}, {9, 1}, {1, 2}, {18, 3}, {25, 3}};
  for (const auto& step : steps) {
    WrongWords(step.words);
    EXPECT_EQ(Offers(), step.offers) << "after " << step.words << " more";
  }
  // Three offers store nine numbers, so eight commas separate them.
  const std::string saved = Gm().giftLetters.GetWordGiftStore();
  EXPECT_EQ(std::count(saved.begin(), saved.end(), ','), 8) << "3 triples: " << saved;
}

TEST_F(GiftLetterTest, NoOfferBelowTheLevelWhereTakenGiftsShowAgain) {
  // Replaces the record from SetUp with one level lower, 8 instead of 9. Five wrong words would be
  // enough for the first offer at level 9, which needs three.
  SaveRecord(Record(1, 1, 1, 1, 1, 8));
  Open();
  WrongWords(5);
  EXPECT_EQ(Offers(), 0);
  EXPECT_EQ(Gm().giftLetters.GetWordGiftStore(), "");
}

TEST_F(GiftLetterTest, AGridWithNothingToOfferDoesNotCountAnOffer) {
  Open();
  // With the rows written out there is no hidden letter left to draw.
  for (WordLineScript* line : Gm().answerGrid.allWordLines) line->WriteLine();
  WrongWords(3);
  Frames(520);  // every draw fails, one a frame
  EXPECT_EQ(Gm().giftLetters.wrong_hints_counter, 0);
  EXPECT_EQ(Gm().giftLetters.GetWordGiftStore(), "");
}

TEST_F(GiftLetterTest, ATakenGiftThatRevealsTheLastHiddenLetterFindsTheRow) {
  // The two saved hints show positions 0 and 1 of the three-letter row 0, so the gift at position
  // 2 is its last hidden letter. Taking it turns the triple 0,2,0 into 0,2,1 and adds row 0 to the
  // found rows. The counter stays at 2, since a taken gift still counts as offered.
  GameCenter::SaveGame("gwn1_1", R"({"hw":[0,0]})");
  GameCenter::SaveGame("dis_lv1", "0,2,0,1,0,0");
  Open();
  Frames(60);
  ASSERT_FALSE(Gm().inPlay.wordCompleted[0]);
  EXPECT_TRUE(Gm().answerGrid.allWordLines[0]->totalWords[2]->gift);
  Gm().StartCoroutine(Gm().giftLetters.DisplayGiftWords(0, 2, true));
  Frames(10);
  EXPECT_TRUE(Gm().inPlay.wordCompleted[0]);
  EXPECT_EQ(Gm().answerGrid.wordCounterCompleted, 1);
  EXPECT_EQ(GameCenter::LoadGame("dis_lv1", ""), "0,2,1,1,0,0");
  EXPECT_EQ(GameCenter::LoadGame("fnw1", ""), R"({"hw":[0]})");
  EXPECT_EQ(Gm().giftLetters.wrong_hints_counter, 2);
}

TEST_F(GiftLetterTest, ASavedListKeepsOnlyOneEntryPerCellOfTheGrid) {
  // Row 5 and position 9 are outside the grid, taken 7 is no state, and the second 1,1 repeats a cell.
  GameCenter::SaveGame("dis_lv1", "0,1,0,5,0,0,1,9,0,2,0,7,1,1,1,1,1,0,-1,0,0");
  // Of the seven triples, 0,1,0 and 1,1,1 remain. The first entry for a cell wins, so 1,1 stays
  // taken, and the shortened list is written back to the store.
  Open();
  Frames(60);
  EXPECT_EQ(GameCenter::LoadGame("dis_lv1", ""), "0,1,0,1,1,1");
  EXPECT_EQ(Gm().giftLetters.wrong_hints_counter, 2);
  EXPECT_TRUE(Gm().answerGrid.allWordLines[0]->totalWords[1]->gift);
}

}  // namespace
