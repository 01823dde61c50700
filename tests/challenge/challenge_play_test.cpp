/*
 * Drives the level screen by script commands through rounds of the day's challenge and checks what
 * it shows, pays and saves. The fixture first writes an ordinary level's saves and keeps a copy of
 * them, then stores a day record for chapter 1, level 1 and turns the challenge on through a
 * static flag. Tests open the screen, let the clock start, swipe words and read the outcome from a
 * new snapshot or from the stored records. A won round has a fixed order: reach the first target,
 * tap the second-half button, wait for the full circle, then reach the full target.
 */
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/challenge/challenge_play_view.h"
#include "app/driver/snapshot.h"
#include "app/level/letter_circle_view.h"
#include "core/chstore.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "level/level_screen_fixture.h"
#include "platform/engine/label.h"
#include "screen/game_manager.h"

namespace {

// The day's challenge on the level screen, over an ordinary level in progress at running level 40.
class ChallengePlayTest : public LevelScreenFixture {
 protected:
  static constexpr int kRunningLevel = 40;

  void SetUp() override {
    LevelScreenFixture::SetUp();
    // None of these letters occurs in the challenge's words, so the ordinary grid and the
    // challenge cannot be mistaken for each other.
    Content({{{"ابتشکر", {"ترک", "آتش", "کتاب"}}}});
    // The circle's last letter, f, joins in the second half. The first half scores words of three
    // letters and more that a to e spell: 10 + 10 + 20 + 40 = 80 points, a target of 40 at 1.65;
    // the second half those of four and more: 20 + 20 + 40 + 80 = 160 points, a target of 90.
    chapterM challenge;
    // "cdf" scores in neither half: the first has no f to spell it with, and the second takes no
    // word under four letters.
    challenge.levels.push_back({.mainWordText = "abcdef",
                                .startChallenge = 3,
                                .endChallenge = 4,
                                .words = {"abc", "bcd", "cdf", "abcd", "bcdf", "abcde", "abcdef"}});
    assets.challenges = {ContentJson::ToJson(challenge)};
    SaveRecord(Record(4, 10, 4, 10, kRunningLevel, kRunningLevel));
    GameCenter::SaveGame("fnwp", kRunningLevel);
    GameCenter::SaveGame(AnswerGrid::FoundRowsKey(kRunningLevel), R"({"hw":[0]})");
    GameCenter::SaveGame("stRand", "ابتشکر");
    // Must come before the day record is written below: "cht_name" changes during a round, so it
    // may not be among the entries that have to stay the same.
    ordinary = Saved();
    chstore day = chstore::Created();
    // Chapter and level count from 1, so this names the single level of the single chapter in the
    // assets above.
    day.SetLevels(1, 1);
    GameCenter::SaveGame("cht_name", day.Write());
    GameCenter::challengeTimer = true;
  }
  void TearDown() override {
    // The flag is static and outlives the fixture, so leaving it set would turn later tests' level
    // screens into challenges.
    GameCenter::challengeTimer = false;
    LevelScreenFixture::TearDown();
  }

  // Copies keys and values out of the store, so later writes cannot alter what `ordinary` holds.
  std::map<std::string, std::string> Saved() {
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : store.Entries()) entries[key] = value;
    return entries;
  }
  // The ordinary level's saves as they were, and no found rows or hint letters of the challenge.
  void ExpectOrdinaryUntouched() {
    std::map<std::string, std::string> after = Saved();
    // An entry the round deleted fails here too: indexing the map with a missing key yields an
    // empty string, which differs from the saved value.
    for (const auto& [key, value] : ordinary) EXPECT_EQ(after[key], value) << key;
    for (const auto& [key, value] : after)
      EXPECT_FALSE(key.rfind("gwn", 0) == 0 || (key.rfind("fnw", 0) == 0 && !ordinary.contains(key))) << key;
  }
  // Each call takes a new snapshot. A result kept in a variable, such as `start` or `end`, does
  // not follow later play.
  nlohmann::json State() { return Snapshot::Take()["challenge"]; }
  // The ASSERT makes these helpers return void, and a failure leaves only the helper: the calling
  // test runs on.
  void Wait(float seconds) { ASSERT_EQ(Play("wait " + std::to_string(seconds)), ""); }
  void Swipe(const std::string& word) { ASSERT_EQ(Play("swipe " + word), ""); }
  // The clock starts 1.5 s after the screen, and the bar takes a moment to fill after a word.
  void OpenAndStartClock() {
    Open();
    Wait(1.6f);
  }
  // A level whose special words are "bad" (10 coins) and "dace" (20).
  void OpenWithSpecialWords() {
    chapterM challenge;
    challenge.levels.push_back({.mainWordText = "abcdef",
                                .startChallenge = 3,
                                .endChallenge = 4,
                                .words = {"abc", "abcd", "abcde"},
                                .hiddenWord = {"bad", "dace"}});
    // Replaces the fixture's challenge, and has to do so before the screen opens and loads it.
    // Both special words can be spelled from a to e, so they can be swiped in the first half.
    assets.challenges = {ContentJson::ToJson(challenge)};
    OpenAndStartClock();
  }
  void WinFirstHalf() {
    // Five letters score 40, which meets the standard challenge's first target with this word
    // alone.
    Swipe("abcde");
    ASSERT_EQ(Play("until " + std::string(ChallengePlayView::kSecondHalf) + " 5"), "");
  }

  std::map<std::string, std::string> ordinary;
};

TEST_F(ChallengePlayTest, WordsScoreByLengthAgainstTheFirstHalfsTarget) {
  OpenAndStartClock();
  std::string letters = Snapshot::Take()["letters"];
  // Sorted because the test is about which letters are in the circle, not the order they stand in.
  std::sort(letters.begin(), letters.end());
  EXPECT_EQ(letters, "abcde") << "the last letter waits for the second half";
  const nlohmann::json start = State();
  EXPECT_EQ(start["flag"], true);
  EXPECT_EQ(start["half"], 1);
  EXPECT_EQ(start["target"], 40);

  // Scores are running totals. "ab" is no word of the level and the second "abc" is a repeat, so
  // both leave 10; "abcd" adds 20. The final 30 stays under the target of 40, which keeps the
  // round in its first half.
  const struct {
    std::string word;
    int score;
  } steps[] = {{"abc", 10}, {"ab", 10}, {"abc", 10}, {"abcd", 30}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.word);
    Swipe(step.word);
    Wait(1);
    EXPECT_EQ(State()["score"], step.score);
  }
  EXPECT_EQ(State()["half"], 1);
}

TEST_F(ChallengePlayTest, TheFirstTargetAddsItsSecondsAndStartsTheSecondHalf) {
  OpenAndStartClock();
  // Goes frame by frame to stop on the first one that shows 00:35. The bound of 91 * 60 = 5460
  // frames ends the loop if the clock never reads that, and the ASSERT below reports it.
  for (int i = 0; i < 91 * 60 && State()["clock"] != "00:35"; ++i) Frames(1);
  ASSERT_EQ(State()["clock"], "00:35");
  WinFirstHalf();
  EXPECT_EQ(State()["score"], 40) << "capped at the first target";
  EXPECT_EQ(State()["clock"], "01:07") << "35 left, 2 for the target, 30 for the half";

  ASSERT_EQ(Play("tap " + std::string(ChallengePlayView::kSecondHalf)), "");
  WaitForCircle();
  EXPECT_EQ(Snapshot::Take()["letters"].get<std::string>().size(), 6u);
  const nlohmann::json second = State();
  EXPECT_EQ(second["half"], 2);
  EXPECT_EQ(second["target"], 90);
  EXPECT_EQ(second["score"], 40) << "the score carries over";
  // Needs the f that has just joined the circle; its four letters take the score from 40 to 60.
  Swipe("bcdf");
  Wait(1);
  EXPECT_EQ(State()["score"], 60);
}

TEST_F(ChallengePlayTest, TheClockEndsTheRoundWithTheResult) {
  OpenAndStartClock();
  // These 20 points stay below the first target, so the clock runs out with the second half never
  // started.
  Swipe("abcd");
  Wait(91);
  const nlohmann::json end = State();
  EXPECT_EQ(end["finished"], true);
  EXPECT_EQ(end["clock"], "00:00");
  EXPECT_EQ(end["target"], 90) << "a round the clock ends is counted against the full target";
  EXPECT_EQ(end["result"], "lost");
}

TEST_F(ChallengePlayTest, TheOrdinaryLevelIsLeftAsItWas) {
  OpenAndStartClock();
  ASSERT_EQ(Play("tap " + std::string(LetterCircleView::kRearrange) + "\nwait 1"), "");
  WinFirstHalf();
  ASSERT_EQ(Play("tap " + std::string(ChallengePlayView::kSecondHalf)), "");
  WaitForCircle();
  // The round carries 40 over and "abcd" and "bcdf" bring it to 80, still short of 90. "abcde" has
  // to score again, though the first half already took it, for the round to be won.
  for (const char* word : {"abcd", "bcdf", "abcde"}) Swipe(word);
  Wait(10);
  ASSERT_EQ(State()["result"], "won");
  ExpectOrdinaryUntouched();
}

TEST_F(ChallengePlayTest, MilestonesPayOnceADay) {
  const auto winRound = [this] {
    OpenAndStartClock();
    WinFirstHalf();
    ASSERT_EQ(Play("tap " + std::string(ChallengePlayView::kSecondHalf)), "");
    WaitForCircle();
    for (const char* word : {"abcd", "bcdf", "abcde"}) Swipe(word);
    const std::string skip = ChallengePlayView::kSkipCount;
    ASSERT_EQ(Play("until " + skip + " 10\ntap " + skip + "\nwait 5"), "");
    ASSERT_EQ(State()["result"], "won");
  };
  // Read once, ahead of both rounds, so the second check of the balance shows that the repeat
  // round added nothing.
  const int before = GameCenter::w_coins();
  winRound();
  EXPECT_EQ(GameCenter::w_coins(), before + 15 + 45 + 90) << "all three milestones of a full target";
  const nlohmann::json stats = nlohmann::json::parse(GameCenter::LoadGame("ch_tag", "{}"));
  EXPECT_EQ(stats["reward"], 150);
  EXPECT_EQ(stats["win"], 1);
  EXPECT_EQ(stats["id"], 1) << "the day's first finish";
  EXPECT_EQ(stats["day_score"], 90);
  EXPECT_EQ(GameCenter::LoadGame("nday", 0), 1);

  // The same day again, after the game restarted: the day's best has paid them all.
  GameCenter::LoadChallengeTags();
  // The second win raises `win` to 2 but leaves `id` at 1, since `id` counts days finished and not
  // rounds.
  winRound();
  EXPECT_EQ(GameCenter::w_coins(), before + 150);
  const nlohmann::json again = nlohmann::json::parse(GameCenter::LoadGame("ch_tag", "{}"));
  EXPECT_EQ(again["reward"], 150);
  EXPECT_EQ(again["win"], 2);
  EXPECT_EQ(again["id"], 1);
}

TEST_F(ChallengePlayTest, TheResultsCoinCounterNeverPassesTheBalanceItEndsOn) {
  OpenAndStartClock();
  WinFirstHalf();
  ASSERT_EQ(Play("tap " + std::string(ChallengePlayView::kSecondHalf)), "");
  WaitForCircle();
  const int before = GameCenter::w_coins();
  // Found back to back: the last word ends the round while the points of the others still fly.
  for (const char* word : {"abcd", "bcdf", "abcde"}) Swipe(word);
  const ItemScript& copy = *Gm().coins.coinsFake;
  int most = 0;
  for (int i = 0; i < 60 * 15; ++i) {
    Frames(1);
    // Text is read only while the counter is showing, so a number left on the hidden object cannot
    // raise the maximum. The final check is for equality, so a count that stops short of the
    // balance fails as well.
    if (copy.gameObject().activeInHierarchy()) most = std::max(most, std::stoi(copy.textUI->text()));
  }
  ASSERT_EQ(State()["result"], "won");
  EXPECT_EQ(GameCenter::w_coins(), before + 15 + 45 + 90);
  EXPECT_EQ(most, before + 150) << "the count up of the milestones' coins stops at the balance";
}

TEST_F(ChallengePlayTest, ASpecialWordPaysAtOnceAndOnlyOnce) {
  OpenWithSpecialWords();
  // The button counts the special words still to be found, so it drops to 1 after "dace".
  EXPECT_EQ(Gm().challengePlay.specialWordsButton->textUI->text(), "2");
  const int before = GameCenter::w_coins();
  Swipe("dace");
  EXPECT_EQ(GameCenter::w_coins(), before + 20) << "four letters pay 20, before any flight";
  EXPECT_EQ(Gm().challengePlay.specialWordsButton->textUI->text(), "1");
  const nlohmann::json day = nlohmann::json::parse(GameCenter::LoadGame("cht_name", "{}"));
  // The flags follow the order of `hiddenWord`: "bad" is at 0 and "dace" at 1, whichever is found
  // first.
  EXPECT_EQ(day["specials"], nlohmann::json::array({false, true}));
  EXPECT_EQ(nlohmann::json::parse(GameCenter::LoadGame("ch_tag", "{}"))["special"], 1);
  EXPECT_EQ(State()["score"], 0) << "a special word scores no points";

  Wait(1);
  Swipe("dace");
  EXPECT_EQ(Snapshot::Take()["alarm"], "این کلمه ویژه یکبار وارد شده!");
  EXPECT_EQ(GameCenter::w_coins(), before + 20);
}

// The special rows as the snapshot reads them; a row shows either its open mark or its found mark.
nlohmann::json SpecialRows(const GameManager& gm) {
  for (const ItemScript* row : gm.bonusWordRows.sp_allWordLines)
    EXPECT_NE(row->eventShow[0]->activeSelf(), row->eventHidden[0]->activeSelf()) << row->textUI->text();
  return Snapshot::Take()["challenge"]["specials"];
}

// Builds a row in the snapshot's form: the coins are text with a plus sign, and the word stays
// empty until it is found.
nlohmann::json Row(const char* coins, bool found, const char* word) {
  return {{"coins", coins}, {"found", found}, {"word", word}};
}

TEST_F(ChallengePlayTest, TheSpecialWordsPanelWritesAFoundWordAndALaterRoundRestoresIt) {
  OpenWithSpecialWords();
  EXPECT_FALSE(Gm().bonusWordRows.sp_panel->activeSelf());
  EXPECT_EQ(SpecialRows(Gm()), nlohmann::json::array({Row("+10", false, ""), Row("+20", false, "")}));
  ASSERT_EQ(Play(std::string("tap ") + ChallengePlayView::kSpecialWords), "");
  EXPECT_TRUE(Gm().bonusWordRows.sp_panel->activeSelf());
  ASSERT_EQ(Play(std::string("tap ") + ChallengePlayView::kSpecialWordsClose), "");
  EXPECT_FALSE(Gm().bonusWordRows.sp_panel->activeSelf());

  // The panel is closed at this point, yet the row has to be written, so that it is right whenever
  // the panel opens next.
  Swipe("dace");
  const nlohmann::json found = nlohmann::json::array({Row("+10", false, ""), Row("+20", true, "dace")});
  EXPECT_EQ(SpecialRows(Gm()), found);

  Open();
  EXPECT_EQ(SpecialRows(Gm()), found) << "the day record's flags write the row again";
}

TEST_F(ChallengePlayTest, TheResultNotesSpecialWordsLeftUnfound) {
  const struct {
    const char* name;
    std::vector<const char*> swiped;
    bool note;
  } cases[] = {{"none found", {}, true}, {"one of two", {"bad"}, true}, {"both found", {"bad", "dace"}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new day record, because found flags are stored. Without it "bad" from the
    // second case would already be found when the third begins.
    GameCenter::SaveGame("cht_name", [] {
      chstore day = chstore::Created();
      day.SetLevels(1, 1);
      return day.Write();
    }());
    OpenWithSpecialWords();
    for (const char* word : c.swiped) {
      Swipe(word);
      Wait(1);
    }
    Wait(91);
    ASSERT_EQ(Play("until ChallengeResult/Frame/Balance 10"), "");
    // The last case expects the note to exist but be switched off, so the lookup has to return
    // inactive objects too.
    const engine::GameObject* note =
        engine->scenes().active()->FindByName(ChallengePlayView::kSpecialWordsLeft, true);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->activeSelf(), c.note);
  }
}

TEST_F(ChallengePlayTest, AGridSolvedByItsOnlyWordIsNoSolvedLevel) {
  // One word of 10 points: 10 / 1.65 rounds down to no target at all; the word itself is the target.
  chapterM challenge;
  challenge.levels.push_back({.mainWordText = "abcd", .startChallenge = 3, .endChallenge = 4, .words = {"abc"}});
  assets.challenges = {ContentJson::ToJson(challenge)};
  OpenAndStartClock();
  EXPECT_EQ(State()["target"], 10);
  // This one word fills the whole grid, the same condition that would complete an ordinary level.
  // Here it must lead to the second half, with no completion panel and no change to the ordinary
  // saves.
  Swipe("abc");
  ASSERT_EQ(Play("until " + std::string(ChallengePlayView::kSecondHalf) + " 5"), "");
  EXPECT_FALSE(Gm().completion.completedPanel->activeInHierarchy());
  ExpectOrdinaryUntouched();
}

TEST_F(ChallengePlayTest, TheBackKeyAsksAndOkLeavesForTheMenu) {
  OpenAndStartClock();
  ASSERT_EQ(Play("back"), "");
  EXPECT_EQ(Snapshot::Take()["dialog"]["id"], "QuitGame_Challenge");
  ASSERT_EQ(Play("wait 1\nanswer cancel"), "");
  EXPECT_EQ(SceneName(), kScene);
  EXPECT_FALSE(Snapshot::Take()["dialog"]["open"]);
  EXPECT_FALSE(Gm().escapeKey);
  // Cancelling must leave the key ready for use: the second press has to ask again before OK can
  // leave the scene.
  ASSERT_EQ(Play("back\nwait 1\nanswer ok\nwait 2"), "");
  EXPECT_NE(SceneName(), kScene);
}

TEST_F(ChallengePlayTest, AMissingChallengeFileGoesBackToTheMenu) {
  // The day record still names chapter 1, level 1, but no file is left to supply it.
  assets.challenges.clear();
  GameCenter::tryDecrypt = false;
  engine->scenes().LoadScene(kScene);
  Frames(60);
  EXPECT_NE(SceneName(), kScene);
}

}  // namespace
