/*
 * Covers the price of a hint, the letters that paid hints reveal, and the free hint earned by
 * watching a video. HintTest opens a level with a fixed price and records analytics, so a test can
 * compare the grid, the coins, the saved hint list and the events after DisplayAWord. FreeHintTest
 * adds a fake device and a video whose readiness and result the test controls. Prices, hooks and
 * flags live in statics, so the fixtures and the price tests put them back when they end.
 */
#include <string>
#include <vector>

#include "app/assist/hint_buttons_view.h"
#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "level/level_screen_fixture.h"
#include "platform/doubles/fake_device.h"
#include "platform/doubles/recording_analytics.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/task.h"
#include "screen/game_manager.h"
#include "startup/remote_settings.h"

namespace {

TEST(HintPrice, BaseOfferAndChallenge) {
  // A hint_org below 90 gives way to 120, while 90 itself stands. The challenge has its own base
  // of 60 whatever hint_org says. An offer takes its count as a percentage off either base: 120
  // less 30 percent is 84, 125 gives 87.5 and so 87, and 60 gives 42.
  struct Case {
    int hintOrg;
    std::optional<storeT> offer;
    bool challenge;
    int price;
  };
  const storeT thirty{.count = 30};
  // The same discount with endTime set no longer applies, so 125 stays 125.
  const storeT ended{.endTime = true, .count = 30};
  const Case cases[] = {
      {120, std::nullopt, false, 120}, {89, std::nullopt, false, 120}, {90, std::nullopt, false, 90},
      {0, std::nullopt, false, 120},   {120, thirty, false, 84},       {125, thirty, false, 87},  // truncated
      {125, ended, false, 125},        {500, std::nullopt, true, 60},  {120, thirty, true, 42},
      {120, storeT{.count = 150}, false, 0}, {120, storeT{.count = -20}, false, 120},  // clamped to 0..100
  };
  // One manager without an open screen serves the whole table, because the price is worked out
  // from the statics at each call.
  GameManager gm;
  for (const Case& c : cases) {
    GameCenter::hint_org = c.hintOrg;
    RemoteSettings::offer_store = c.offer;
    GameCenter::challengeTimer = c.challenge;
    EXPECT_EQ(gm.hints.hintCoins(), c.price) << c.hintOrg << (c.offer ? " with an offer" : "");
  }
  GameCenter::hint_org = 0;
  RemoteSettings::offer_store.reset();
  GameCenter::challengeTimer = false;
}

class HintTest : public LevelScreenFixture {
 protected:
  void SetUp() override {
    LevelScreenFixture::SetUp();
    platform::ServiceHub::Get().events = &analytics;
    // A base of 120 is at least 90, so it is used as it is and a hint outside the challenge costs
    // 120.
    GameCenter::hint_org = 120;
    // Rows of 3, 4 and 5 letters.
    Content({{{"سلامت", {"سال", "سلام", "سلامت"}}, {"سلامت", {"سال", "سلام", "سلامت"}}}});
    // Running level 1 lies below 9, where gift letters begin, so they do not mix with the letters
    // the hints reveal.
    SaveRecord(Record(1, 1, 1, 1, 1, 1));
    GameCenter::SaveGame("tut", 1);
  }
  void TearDown() override {
    GameCenter::hint_org = 0;
    GameCenter::challengeTimer = false;
    LevelScreenFixture::TearDown();
  }

  // One text a row: '1' for every cell whose letter shows.
  std::vector<std::string> Shown() {
    std::vector<std::string> rows;
    for (const WordLineScript* line : Gm().answerGrid.allWordLines) {
      std::string row;
      for (const WordWriteText* cell : line->totalWords) row += cell->displayWord ? '1' : '0';
      rows.push_back(row);
    }
    return rows;
  }
  // Joins the event name with its first parameter's key, as in Hint:Hints. An event without
  // parameters would have no key to read here.
  std::vector<std::string> Events() {
    std::vector<std::string> names;
    for (const auto& e : analytics.events) names.push_back(e.name + ":" + e.params.begin().key());
    return names;
  }

  // The service hub holds the address of this recorder while the test runs.
  platform::RecordingAnalytics analytics;
};

TEST_F(HintTest, HintsWalkTheGridColumnByColumnAndChargeEachTime) {
  GameCenter::w_coins(1000);
  Open();
  // A hint goes to the leftmost column that still hides a letter, and there to the topmost such
  // row: three hints show the first letters, and the fourth starts on the second letters.
  const std::vector<std::vector<std::string>> expected = {
      {"100", "0000", "00000"}, {"100", "1000", "00000"}, {"100", "1000", "10000"},
      {"110", "1000", "10000"}, {"110", "1100", "10000"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Taken before the hint, so that the cells that differ from the expected grid are exactly the
    // new letter.
    const std::vector<std::string> before = Shown();
    Gm().hints.DisplayAWord();
    EXPECT_EQ(Shown(), expected[i]) << "hint " << i + 1;
    // The new letter pops, and only it.
    for (std::size_t r = 0; r < expected[i].size(); ++r)
      for (std::size_t c = 0; c < expected[i][r].size(); ++c) {
        const engine::Animator* pop = Gm().answerGrid.allWordLines[r]->totalWords[c]->wordAnimation;
        ASSERT_NE(pop, nullptr);
        EXPECT_EQ(pop->isPlaying() && pop->currentState() == "ShockWord", before[r][c] != expected[i][r][c])
            << "hint " << i + 1 << " row " << r << " letter " << c;
      }
    // Without this wait the pop of the previous letter could still be playing when the next hint
    // is checked.
    Frames(30);  // the pop is over
  }
  EXPECT_EQ(GameCenter::w_coins(), 1000 - 5 * 120);
  // The list holds one row number a hint, in order. The place is not stored, because a row's
  // letters open from its start: two entries of 0 mean its first two letters.
  EXPECT_EQ(GameCenter::LoadGame("gwn1_1", ""), R"({"hw":[0,1,2,0,1]})");
  EXPECT_EQ(Events(), std::vector<std::string>(5, "Hint:Hints"));
}

TEST_F(HintTest, TooFewCoinsChargeNothingAndExactlyThePriceLeavesNothing) {
  // One coin short of the price. The refusal leaves the grid, the coins and the store alone and is
  // reported under its own key, Hints_NoCoins.
  GameCenter::w_coins(119);
  Open();
  Gm().hints.DisplayAWord();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"000", "0000", "00000"}));
  EXPECT_EQ(GameCenter::w_coins(), 119);
  EXPECT_FALSE(store.HasKey("gwn1_1"));
  EXPECT_EQ(Events(), std::vector<std::string>{"Hint:Hints_NoCoins"});

  GameCenter::w_coins(120);
  Gm().hints.DisplayAWord();
  EXPECT_EQ(GameCenter::w_coins(), 0);
  EXPECT_EQ(Shown()[0], "100");
}

TEST_F(HintTest, TheLastHiddenLetterCompletesTheRowAndTheLevel) {
  GameCenter::w_coins(1000);
  // Rows 1 and 2 found, and row 3 hinted up to its last letter in an earlier visit.
  GameCenter::SaveGame("fnwp", 1);
  // Here a row number stands for a whole found row, whereas in gwn1_1 it stands for one letter, so
  // the four entries of 2 show four of the five letters of row 2.
  GameCenter::SaveGame("fnw1", R"({"hw":[0,1]})");
  GameCenter::SaveGame("gwn1_1", R"({"hw":[2,2,2,2]})");
  Open();
  ASSERT_EQ(Shown()[2], "11110");
  Gm().hints.DisplayAWord();
  EXPECT_TRUE(Gm().inPlay.wordCompleted[2]);
  EXPECT_EQ(Gm().answerGrid.wordCounterCompleted, 3);
  // The row is found at once, but the end of the level plays out over the following frames.
  Frames(120);
  EXPECT_TRUE(Gm().letterCircle.completedLevelNow);
  EXPECT_EQ(SavedRecord().curLv, 2) << "the level counts as solved";
  // One hint of 120 was paid out of 1000, and solving the level has added no coins by now.
  EXPECT_EQ(GameCenter::w_coins(), 880);

  // Nothing is left to reveal in a solved level, and nothing is charged.
  Gm().hints.DisplayAWord();
  EXPECT_EQ(GameCenter::w_coins(), 880);
}

TEST_F(HintTest, ReopeningShowsTheSavedHintLettersAndDropsRowsTheGridLacks) {
  struct Case {
    const char* saved;
    std::vector<std::string> shown;
    std::vector<int> list;
  };
  const Case cases[] = {
      {R"({"hw":[1,1,1]})", {"000", "1110", "00000"}, {1, 1, 1}},
      {R"({"hw":[7,0,-1,2]})", {"100", "0000", "10000"}, {0, 2}},   // rows 7 and -1 are not in the grid
      {R"({"rows":[1]})", {"000", "0000", "00000"}, {}},            // no hw: the list stays as it was
      {"not json", {"000", "0000", "00000"}, {}},
      {R"({"hw":[0,0,0,0]})", {"111", "0000", "00000"}, {0, 0, 0, 0}},  // a row shows at most its letters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    // Open reads the saved list, so it has to be in the store first.
    GameCenter::SaveGame("gwn1_1", c.saved);
    Open();
    EXPECT_EQ(Shown(), c.shown);
    // The list may be longer than what the row shows: four entries of 0 stay in it although row 0
    // has three letters.
    EXPECT_EQ(Gm().hints.guessWordList, c.list);
    // Every cell knows its row and place for the gift letters.
    const WordWriteText& cell = *Gm().answerGrid.allWordLines[2]->totalWords[3];
    EXPECT_EQ(cell.word_id.x, 2);
    EXPECT_EQ(cell.word_id.y, 3);
  }
}

TEST_F(HintTest, HintsGivenThenAReopenedScreenShowsThemAgain) {
  GameCenter::w_coins(1000);
  Open();
  Gm().hints.DisplayAWord();
  Gm().hints.DisplayAWord();
  const std::vector<std::string> before = Shown();
  // No explicit save comes before this, so the letters can return only because DisplayAWord stored
  // them as it revealed them.
  Open();
  EXPECT_EQ(Shown(), before);
}

TEST_F(HintTest, InTheChallengeOnlyMarkedRowsTakeHintsAndNothingIsSaved) {
  GameCenter::w_coins(1000);
  Open();
  GameCenter::challengeTimer = true;
  // With no row marked, a hint finds no letter to reveal, and the price must not be taken.
  for (WordLineScript* line : Gm().answerGrid.allWordLines) line->canChallengeDisaplay = false;
  Gm().hints.DisplayAWord();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"000", "0000", "00000"}));
  EXPECT_EQ(GameCenter::w_coins(), 1000) << "a failed hint costs nothing";

  // Both hints fall on row 1, as the walk passes over unmarked rows instead of going on to the
  // next row in the column. They cost 60 each, the challenge's base.
  Gm().answerGrid.allWordLines[1]->canChallengeDisaplay = true;
  Gm().hints.DisplayAWord();
  Gm().hints.DisplayAWord();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"000", "1100", "00000"}));
  EXPECT_EQ(GameCenter::w_coins(), 1000 - 2 * 60);
  EXPECT_FALSE(store.HasKey("gwn1_1"));
  EXPECT_EQ(Events().back(), "Hint:Challenge_Hints");
}

// The free hint by video: the automatic prompt, the offer's answer and the reward.
class FreeHintTest : public HintTest {
 protected:
  void SetUp() override {
    HintTest::SetUp();
    platform::ServiceHub::Get().device = &device;
    // The lambda reads videoReady at each call, so a test can make a video ready while the screen
    // is already open.
    GameCenter::rewardedVideoReady = [this] { return videoReady; };
    GameCenter::unlockedFeature = [] { return true; };
    // The player's video stays pending until the test sets a result on the source: true for
    // watched to the end, false for not.
    GameCenter::playRewardedVideo = [this] { return video.GetTask(); };
    Hints::adsOnShop = true;
    // Far enough for videos, past every tutorial.
    SaveRecord(Record(1, 1, 1, 1, 10, 10));
    GameCenter::SaveGame("tut", 2);
    GameCenter::SaveGame("tut2", 1);
    // Comes last, so that the screen opens with the hooks, the record and the tutorial keys in
    // place.
    Open();
  }
  void TearDown() override {
    // The hooks captured this fixture and must not be called once it is gone.
    GameCenter::rewardedVideoReady = nullptr;
    GameCenter::unlockedFeature = nullptr;
    GameCenter::playRewardedVideo = nullptr;
    Hints::adsOnShop = false;
    HintTest::TearDown();
  }
  // Counts 60 frames to a second, so half a second is 30 frames.
  void Seconds(float s) { Frames(static_cast<int>(s * 60)); }
  // An empty text means that no message is open, which lets a test check for the absence of a
  // prompt in the same way as for its title.
  std::string DialogTitle() const {
    return MessageScript::openMessage ? MessageScript::Core->MainDialog->Title : std::string();
  }

  platform::FakeDevice device;
  bool videoReady = false;
  engine::TaskSource<bool> video;
};

TEST_F(FreeHintTest, ThePromptComesAfterNinetySecondsOfflineOrWhenStuckWithAVideoReady) {
  device.reachable = false;
  Seconds(85);  // the screen has been open for a second or two already
  EXPECT_EQ(DialogTitle(), "");
  Seconds(6);
  EXPECT_EQ(DialogTitle(), "راهنمای رایگان");
  EXPECT_EQ(MessageScript::Core->MainDialog->EventId, "Hints_VideoAds_Open");
  MessageScript::Core->CloseMessage();
  // More than twice the ninety seconds, so a prompt that repeated would have shown by now.
  Seconds(200);
  EXPECT_EQ(DialogTitle(), "") << "the prompt comes once a screen";

  // Online: the prompt waits until a video is ready and the player is stuck.
  device.reachable = true;
  // A new screen may prompt again, and its ninety seconds start over.
  Open();
  Gm().spelledWordCheck.wrong_counter = 3;
  Seconds(91);
  EXPECT_EQ(DialogTitle(), "") << "no video to offer yet";
  videoReady = true;
  // The wait does not end at ninety seconds: the conditions are looked at again later, so a video
  // that becomes ready afterwards still brings the prompt.
  Seconds(70);
  // The online offer's title differs by one letter from the offline one above, so the comparison
  // also tells which of the two dialogs opened.
  EXPECT_EQ(DialogTitle(), "راهنمایی رایگان");
}

// A stuck player is one whose wrong words run on: below the level of the gift letters every wrong word
// counts toward the prompt, from there on the streak starts again with each gift offered.
TEST_F(FreeHintTest, WrongWordsInARowBringThePromptAtEveryLevel) {
  struct Case {
    int runningLevel;
    int wrongWords;
    bool prompted;
  };
  // At level 10 the third wrong word brings a gift and restarts the streak, so three words leave
  // the player not stuck. Three more build a new streak of three, too short for the second gift,
  // which takes ten, but enough for the prompt. At level 5 no gift intervenes and the first three
  // suffice.
  const Case cases[] = {{5, 3, true}, {5, 2, false}, {10, 3, false}, {10, 6, true}};
  videoReady = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.runningLevel << ", " << c.wrongWords << " wrong words");
    SaveRecord(Record(1, 1, 1, 1, c.runningLevel, c.runningLevel));
    Open();
    for (int i = 0; i < c.wrongWords; ++i) {
      Gm().StartCoroutine(Gm().giftLetters.WrongWordCounter());
      Seconds(0.5f);
    }
    Seconds(91);
    EXPECT_EQ(DialogTitle(), c.prompted ? "راهنمایی رایگان" : "");
    // A dialog left open would give its title to the next case.
    if (MessageScript::openMessage) MessageScript::Core->CloseMessage();
  }
}

TEST_F(FreeHintTest, AcceptingPlaysTheVideoAndAWatchedOnePaysForty) {
  struct Case {
    bool watched;
    int coins;
    bool adsOnShop;
    std::size_t events;
  };
  for (const Case& c : {Case{true, 40, true, 1}, Case{false, 0, false, 0}}) {
    SCOPED_TRACE(c.watched);
    // The earlier source already has its result, so each case needs a new one that is still
    // pending.
    video = {};
    // Set again for each case, because a video that was not watched to the end turns it off.
    Hints::adsOnShop = true;
    analytics.events.clear();
    const int before = GameCenter::w_coins();
    Gm().hints.FreeHints();
    Frames(2);
    ASSERT_EQ(DialogTitle(), "راهنمایی رایگان");
    // The video is requested once the offer is accepted, so the answer comes before the result is
    // set. An empty return means the script ran without an error.
    ASSERT_EQ(Play("answer ok\nwait 0.5\n"), "");
    video.SetResult(c.watched);
    Seconds(1);
    EXPECT_EQ(GameCenter::w_coins() - before, c.coins);
    EXPECT_EQ(Hints::adsOnShop, c.adsOnShop);
    EXPECT_EQ(analytics.events.size(), c.events);
    if (c.watched) {
      EXPECT_EQ(DialogTitle(), "راهنمای رایگان");
      EXPECT_EQ(analytics.events[0].params, (nlohmann::json{{"FREE_HINT", "10"}}));
      MessageScript::Core->CloseMessage();
    }
  }
}

TEST_F(FreeHintTest, TheButtonFollowsTheVideoOnceThePlayerIsFarEnough) {
  struct Case {
    int lalv;
    bool adsTest;
    bool ready;
    bool shown;
  };
  engine::GameObject button(HintButtonsView::kFreeHint);
  button.SetActive(false);
  Gm().hints.freeHintsButton = &button;
  // Level 9 is the first that shows the button, and a video must be ready as well. With adsTest
  // on, level 2 is enough.
  for (const Case& c : {Case{8, false, true, false}, Case{9, false, true, true}, Case{9, false, false, false},
                        Case{2, true, true, true}}) {
    SaveRecord(Record(1, 1, 1, 1, c.lalv, c.lalv));
    GameCenter::adsTest = c.adsTest;
    videoReady = c.ready;
    // Hidden before each call, so a visible button can only come from SetupFreeHint.
    button.SetActive(false);
    Gm().hints.SetupFreeHint();
    EXPECT_EQ(button.activeSelf(), c.shown) << c.lalv << " " << c.adsTest << " " << c.ready;
  }
  GameCenter::adsTest = false;
  // The button is a local of this test, so the pointer to it must not outlast it.
  Gm().hints.freeHintsButton = nullptr;
}

}  // namespace
