/*
 * Checks what follows a solved level: how the saved record moves on, which panels, rating offer
 * and chest appear, and where the next tap leads. Tests that play a level save a record, open the
 * level screen on it, swipe its word by script and wait for the panel; others call the completion
 * methods straight from the menu. The record is already moved on while the panel is up, so it is
 * read from the store before any button is tapped. Saved marks and static flags outlive a table
 * case, so cases that depend on them reset them first.
 */
#include <string>
#include <vector>

#include "app/level/completed_panel_view.h"
#include "app/level/rating_panel_view.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "level/level_screen_fixture.h"
#include "platform/doubles/fake_device.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/service_hub.h"
#include "screen/game_manager.h"

namespace {

// Comparing records as JSON covers all their fields at once and prints both in full when they
// differ.
std::string Text(const ::store& r) { return ContentJson::ToJson(r); }

class CompletionTest : public LevelScreenFixture {
 protected:
  // Chapter 1 has two levels, chapter 2 one; there is no chapter 3.
  void SetUp() override {
    LevelScreenFixture::SetUp();
    platform::ServiceHub::Get().device = &device;
    Content({{{"ابت", {"تاب"}}, {"سرد", {"درس"}}}, {{"مان", {"نام"}}}});
  }

  platform::FakeDevice device;

  // The word of the level the record names.
  void Solve(const ::store& record) {
    // The record has to be saved before Open, because it names the level that gets loaded. Each
    // level here has a single word, so one swipe solves it.
    SaveRecord(record);
    Open();
    const std::string word = record.curCh == 2 ? "نام" : record.curLv == 1 ? "تاب" : "درس";
    ASSERT_EQ(Play("swipe " + word), "");
  }

  // Unlike a look at the object's own switch, this also requires its parents to be on, since a
  // panel inside a hidden one is not seen.
  bool Shown(const engine::GameObject* o) const { return o && o->activeInHierarchy(); }
};

TEST_F(CompletionTest, TheRecordMovesToTheLevelOneHigher) {
  struct Case {
    std::string name;
    ::store before;
    int chapterLevels;
    ::store after;
  };
  // A record holds the furthest chapter and level, the chapter and level being played, then the
  // running numbers of the played and the furthest level. Replaying level 10 of 10 in chapter 1
  // goes to chapter 2 level 1 and from 10 to 11, while the furthest stays at chapter 3 level 4 and
  // 24.
  const std::vector<Case> cases = {
      {"frontier inside the chapter", Record(2, 5, 2, 5, 15, 15), 10, Record(2, 6, 2, 6, 16, 16)},
      {"frontier at the chapter end", Record(2, 10, 2, 10, 20, 20), 10, Record(3, 1, 3, 1, 21, 21)},
      {"replay inside a chapter", Record(3, 4, 1, 3, 3, 24), 10, Record(3, 4, 1, 4, 4, 24)},
      {"replay at a chapter end", Record(3, 4, 1, 10, 10, 24), 10, Record(3, 4, 2, 1, 11, 24)},
      {"replay of the frontier's chapter", Record(3, 4, 3, 2, 22, 24), 10, Record(3, 4, 3, 3, 23, 24)},
  };
  GameManager& menu = *GameManager::Core;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveRecord(c.before);
    // The number of loaded levels is what tells the end of a chapter, so empty levels are enough:
    // with ten of them, level 10 is the last.
    menu.levelStartUp.chapterWords.levels.assign(c.chapterLevels, {});
    menu.completion.SaveNextLevels();
    EXPECT_EQ(Text(SavedRecord()), Text(c.after));
  }
}

TEST_F(CompletionTest, PickingALevelMovesTheFrontierOnlyForward) {
  struct Case {
    std::string name;
    float chapter, level, running;
    ::store after;
  };
  // Frontier at chapter 2 level 5, playing it, highest reached 15.
  const std::vector<Case> cases = {
      {"ahead in the frontier's chapter", 2, 7, 17, Record(2, 7, 2, 7, 17, 17)},
      {"the frontier itself", 2, 5, 15, Record(2, 5, 2, 5, 15, 15)},
      {"behind in the same chapter", 2, 3, 13, Record(2, 5, 2, 3, 13, 15)},
      {"an earlier chapter", 1, 8, 8, Record(2, 5, 1, 8, 8, 15)},
  };
  GameManager& menu = *GameManager::Core;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveRecord(Record(2, 5, 2, 5, 15, 15));
    // The start made by the previous case leaves this set, and a further request would then be
    // ignored.
    menu.chapterMenu.nextLevelStart = false;
    ItemScript& button = menu.gameObject().AddComponent<ItemScript>();
    // The same four values, in the same order, that the level list puts on its buttons.
    button.advID[0] = c.chapter;
    button.advID[1] = c.level;
    button.advID[2] = 10;
    button.advID[3] = c.running;
    menu.completion.StartNewLevel(button);
    EXPECT_EQ(Text(SavedRecord()), Text(c.after));
    EXPECT_EQ(menu.inPlay.fakeLevel, static_cast<int>(c.running));
    // True exactly when the level picked is also the furthest one.
    EXPECT_EQ(menu.completion.GetNewLevels(), c.after.curCh == c.after.lastCh && c.after.curLv == c.after.lastLv);
  }
}

TEST_F(CompletionTest, ChapterEndsShowTheirPanelAndOfferTheRatingFromChapterTwo) {
  struct Case {
    std::string name;
    ::store before;
    int rateOk;
    std::string rateTap;  // empty: no rating panel
    // In these cases the saved number is the chapter that opens next, 2 after chapter 1 and 3
    // after chapter 2. It is not written once the player has rated, nor after a replay.
    int rateNAfter;       // -1: not saved
    bool chapterPanel;
    ::store after;
    std::string nextButton;
    // Chapter 3 does not exist, so after chapter 2 the button leads to the menu instead of a
    // level.
    bool backToTheMenu;
  };
  const std::vector<Case> cases = {
      {"chapter 1 ends", Record(1, 2, 1, 2, 2, 2), 0, "", 2, true, Record(2, 1, 2, 1, 3, 3), CompletedPanelView::kNextChapter, false},
      {"chapter 2 ends, rated", Record(2, 1, 2, 1, 3, 3), 0, RatingPanelView::kRate, 3, true, Record(3, 1, 3, 1, 4, 4),
       CompletedPanelView::kNextChapter, true},
      {"chapter 2 ends, later", Record(2, 1, 2, 1, 3, 3), 0, RatingPanelView::kLater, 3, true, Record(3, 1, 3, 1, 4, 4),
       CompletedPanelView::kNextChapter, true},
      {"chapter 2 ends, rated before", Record(2, 1, 2, 1, 3, 3), 1, "", -1, true, Record(3, 1, 3, 1, 4, 4),
       CompletedPanelView::kNextChapter, true},
      {"a replay of chapter 1's end", Record(2, 1, 1, 2, 2, 3), 0, "", -1, false, Record(2, 1, 2, 1, 3, 3),
       CompletedPanelView::kNextLevel, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearStore();
    // This flag is static, so clearing the store alone would not give the case a fresh start.
    LevelStartUp::newLevelInWay = false;
    if (c.rateOk) GameCenter::SaveGame("rateOk", c.rateOk);
    Solve(c.before);
    EXPECT_TRUE(Gm().letterCircle.completedLevelNow);
    // Set when the furthest chapter ends, but not when an old chapter's last level is replayed;
    // the replay gets the plain level panel.
    EXPECT_EQ(Gm().completion.chapter_now, c.chapterPanel);

    ASSERT_EQ(Play("wait 2"), "");
    EXPECT_EQ(Shown(Gm().completion.gameRatePanel), !c.rateTap.empty());
    if (!c.rateTap.empty()) {
      ASSERT_EQ(Play("wait 3"), "");
      EXPECT_FALSE(Shown(Gm().completion.completedPanel)) << "the panel waits for the rating answer";
      ASSERT_EQ(Play("tap " + c.rateTap + "\nwait 1"), "");
      EXPECT_FALSE(Shown(Gm().completion.gameRatePanel));
      // Only the rating itself is remembered for good. After "later" the value stays 0, so the
      // offer can come again, while 1 suppresses it as in the fourth case.
      EXPECT_EQ(GameCenter::LoadGame("rateOk", 0), c.rateTap == RatingPanelView::kRate ? 1 : 0);
    }
    EXPECT_EQ(GameCenter::LoadGame("rateN", -1), c.rateNAfter);
    EXPECT_TRUE(Shown(Gm().completion.completedPanel));
    EXPECT_EQ(Shown(Gm().completion.chapterCompletedPanel), c.chapterPanel);
    EXPECT_EQ(Shown(Gm().completion.levelCompletedButton), !c.chapterPanel);
    // Advanced while the panel is up: leaving the game now resumes at the next level.
    EXPECT_EQ(Text(SavedRecord()), Text(c.after));

    ASSERT_EQ(Play("tap " + c.nextButton + "\nwait 3"), "");
    EXPECT_EQ(SceneName(), c.backToTheMenu ? "Menu" : kScene);
    if (c.backToTheMenu) {
      // The menu announces that new levels will follow.
      ASSERT_TRUE(MessageScript::openMessage);
      EXPECT_EQ(MessageScript::Core->MainDialog->EventId, "EndGame");
      // Takes the dialog away so that it does not stand over the next case.
      ASSERT_EQ(Play("answer cancel"), "");
    }
  }
}

TEST_F(CompletionTest, TheChapterChestPaysOnceWithItsMark) {
  struct Case {
    std::string name;
    // The mark is the number of the chapter last paid: 0 means none yet, and 1 means that the
    // chest of chapter 1 is gone.
    int paidChapter;  // the saved mark before
    bool pays;
  };
  const std::vector<Case> cases = {{"first time", 0, true}, {"already paid", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearStore();
    if (c.paidChapter) GameCenter::SaveGame("cchest", c.paidChapter);
    // Level 2 is the last of chapter 1, so solving it ends the chapter.
    Solve(Record(1, 2, 1, 2, 2, 2));
    ASSERT_EQ(Play("wait 2"), "");
    ASSERT_TRUE(Shown(Gm().completion.chapterCompletedPanel));
    EXPECT_EQ(Shown(Gm().dailyBonus.chapterChest), c.pays);
    if (!c.pays) continue;
    const int before = GameCenter::w_coins();
    // Two quick taps: the first takes the chest.
    Gm().dailyBonus.chapterChest->GetComponent<engine::Button>()->Press();
    Gm().dailyBonus.chapterChest->GetComponent<engine::Button>()->Press();
    // The reward is not a fixed amount, so it is measured here. The range is checked, and the
    // label and final balance are compared with this amount.
    const int paid = GameCenter::w_coins() - before;
    EXPECT_GE(paid, 15);
    EXPECT_LE(paid, 99);
    EXPECT_EQ(GameCenter::LoadGame("cchest", 0), 1) << "saved with the coins";
    ASSERT_EQ(Play("wait 2"), "");
    EXPECT_FALSE(Shown(Gm().dailyBonus.chapterChest));
    EXPECT_TRUE(Shown(Gm().dailyBonus.mainChestOpen));
    EXPECT_EQ(Gm().dailyBonus.chapterCompletedReward->text(), "+" + std::to_string(paid));
    // Read again after the chest has opened: neither the second tap nor the opening may add more
    // coins.
    EXPECT_EQ(GameCenter::w_coins(), before + paid);
  }
}

TEST_F(CompletionTest, TwoQuickNextTapsChangeTheSceneOnce) {
  Solve(Record(1, 1, 1, 1, 1, 1));
  ASSERT_EQ(Play("wait 2"), "");
  ASSERT_TRUE(Shown(Gm().completion.levelCompletedButton));
  // Loads are counted from here, because opening the level has already built the scene.
  const int loads = builds;
  ASSERT_EQ(Play("tap NextLevelButton\ntap NextLevelButton\nwait 0.7"), "");
  EXPECT_EQ(builds, loads) << "the load waits 0.75 s";
  ASSERT_EQ(Play("wait 2"), "");
  EXPECT_EQ(builds, loads + 1);
  EXPECT_EQ(SceneName(), kScene);
  // Two taps move on by one level, not to level 3.
  EXPECT_EQ(Gm().inPlay.fakeLevel, 2);
}

TEST_F(CompletionTest, TheSolvedLevelLeavesNoStateBehind) {
  struct Case {
    int paidLevel;
    int paidAfter;
  };
  // The mark names a level. It is removed when it names the level just solved, 1, and kept when it
  // names another, 5.
  const std::vector<Case> cases = {{1, -1}, {5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paidLevel);
    ClearStore();
    GameCenter::SaveGame("fcx", c.paidLevel);
    // Leftovers of level 1, put in by hand so that there is something to remove.
    GameCenter::SaveGame("gwn1_1", "{\"hw\":[0]}");
    GameCenter::SaveGame("dis_lv1", 1);
    Solve(Record(1, 1, 1, 1, 1, 1));
    ASSERT_EQ(Play("wait 2"), "");
    for (const char* key : {"fnw1", "gwn1_1", "stRand", "dis_lv1"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(GameCenter::LoadGame("fcx", -1), c.paidAfter);
    EXPECT_EQ(GameCenter::LoadGame("tut", 0), 1);
  }
}

TEST_F(CompletionTest, EndOfContentAndNewVersionDialogs) {
  struct Case {
    bool newVersion;
    std::string id, text, ok, cancel;
  };
  // The flag chooses between two dialogs. OK on the update one opens a link, while OK on the plain
  // one opens none.
  const std::vector<Case> cases = {
      {false, "EndGame", "مراحل جدید بزودی به بازی اضافه خواهند شد.\nبا ما در تماس باشید.", "تماس", "باشه"},
      {true, "EndGame_Update", "نسخه جدید نیسو با مراحل بیشتر عرضه شده.\nآیا نسخه جدید را دریافت میکنید؟", "بله", "خیر"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    GameCenter::push_new_update = c.newVersion;
    GameManager::Core->completion.NewLevelMessage();
    Frames(1);
    const DialogBox& dialog = *MessageScript::Core->MainDialog;
    EXPECT_EQ(dialog.EventId, c.id);
    EXPECT_EQ(dialog.Title, "مراحل جدید");
    EXPECT_EQ(dialog.Text, c.text);
    EXPECT_EQ(dialog.VerifyText, c.ok);
    EXPECT_EQ(dialog.CancelText, c.cancel);
    device.openedLinks.clear();
    ASSERT_EQ(Play("answer ok\nwait 1"), "");
    EXPECT_EQ(device.openedLinks.size(), c.newVersion ? 1u : 0u);
  }
  // Static, so it is put back for the tests that follow.
  GameCenter::push_new_update = false;

  // Starts out false to show that the prompt itself sets it: it is already true while the dialog
  // is up, before any answer.
  Completion::cancelUpdate = false;
  GameManager::Core->completion.NewUpdatePush();
  Frames(1);
  EXPECT_EQ(MessageScript::Core->MainDialog->EventId, "StartGame_Update");
  EXPECT_EQ(MessageScript::Core->MainDialog->Title, "بروز رسانی جدید!");
  EXPECT_EQ(MessageScript::Core->MainDialog->Text, "نسخه جدید بازی با مراحل بیشتر عرضه شده\n آیا بروز می کنید؟");
  EXPECT_TRUE(Completion::cancelUpdate);
  Completion::cancelUpdate = false;
}

TEST_F(CompletionTest, TheVideoOfferAnswerGoesToTheNextLevel) {
  Solve(Record(1, 1, 1, 1, 1, 1));
  ASSERT_EQ(Play("wait 2"), "");
  const int loads = builds;
  // -1 turns the video down, and the next level must start all the same. The one-second wait is
  // longer than the 0.75 s before a load.
  Gm().MessageRespond("VideoAds_CompletedLevel", -1);
  ASSERT_EQ(Play("wait 1"), "");
  EXPECT_EQ(builds, loads + 1);
  EXPECT_EQ(Gm().inPlay.fakeLevel, 2);
}

}  // namespace
