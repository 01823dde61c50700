// A level played against a store that stops at each write in turn, as a game killed at that moment
// would leave it: what was kept must still agree with itself (a hint and its price, a coin row and
// its coins, an extra word and the book's count, a solved level and the move to the next).
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "level/level_screen_fixture.h"
#include "platform/engine/button.h"
#include "rewards/prize_wheel_script.h"
#include "startup/get_com.h"
#include "support/stopping_store.h"

namespace {

// Plays an action once to count its writes and then repeats it from the same start with the store
// stopping at each of them. Level 3 is the stage because it offers everything the plays need:
// extra words, a coin row and the end of the chapter.
class StoppedWritesTest : public LevelScreenFixture {
 protected:
  void SetUp() override {
    LevelScreenFixture::SetUp();
    // The price of a hint, which the hint play subtracts from its 500 coins.
    GameCenter::hint_org = 120;
    // Level 3 takes extra words; its last row is a coin row of five letters.
    Content({{{"سلامت", {"سال", "سلام"}}, {"سلامت", {"سال", "سلام"}}, {"سلامت", {"سال", "سلامت"}, 1}}});
    // The list is static, so it is emptied first. Both added words can be spelled from the
    // circle's letters and are not rows of the level, so swiping one counts as an extra word.
    GameCenter::extraWords.clear();
    GameCenter::extraWords.Append({"ملت", "سمت"});
    // A known server date: the wheel's day is marked from it.
    GameCenter::global_date = std::chrono::sys_seconds{std::chrono::seconds{1899414000}};
  }
  void TearDown() override {
    // The hub must be back on the fixture's own store before the base fixture is torn down, as the
    // counting and stopping stores are locals of the test.
    platform::ServiceHub::Get().store = &store;
    GameCenter::hint_org = 0;
    GameCenter::global_date = get_com::kZeroDate;
    GameCenter::extraWords.clear();
    GameCenter::wordsList.clear();
    LevelScreenFixture::TearDown();
  }

  // Brings every run to the same start: empty store, level 3 not a replay, 500 coins. It must run
  // while the hub points at the real store, so that none of this preparation is counted or lost.
  void OpenLevelThree() {
    ClearStore();
    GameCenter::wordsList.clear();
    SaveRecord(Record(1, 3, 1, 3, 3, 3));
    GameCenter::SaveGame("tut", 2);
    GameCenter::w_coins(500);
    Open();
  }

  // How many writes `act` makes when none is lost.
  int WritesOf(const std::function<void()>& before, const std::function<void()>& act) {
    // The preparation runs before the counting store is installed, so only the writes of `act` are
    // counted. StopAt(0) matches no write, since stops are numbered from 1.
    OpenLevelThree();
    before();
    niso_test::StoppingStore counting(store);
    counting.StopAt(0);
    platform::ServiceHub::Get().store = &counting;
    act();
    platform::ServiceHub::Get().store = &store;
    return counting.writes();
  }
};

// Each disagreement compares facts that must change together. All of them done or none of them
// done is fine; a mix is reported with the value of each.
TEST_F(StoppedWritesTest, WhatAStopAtAnyWriteKeepsAgreesWithItself) {
  const auto none = [] {};
  const struct {
    const char* name;
    std::function<void()> before, act;
    std::function<std::string()> disagreement;  // empty when what was kept agrees
  } plays[] = {
      {"a hint", none, [this] { Gm().hints.DisplayAWord(); },
       [this]() -> std::string {
         const bool hinted = store.HasKey("gwn1_3"), paid = GameCenter::w_coins() == 500 - 120;
         return hinted == paid ? "" : "hint saved " + std::to_string(hinted) + ", paid " + std::to_string(paid);
       }},
      {"the coin row", none, [this] { ASSERT_EQ(Play("swipe سلامت"), ""); },
       [this]() -> std::string {
         // The coin row has index 1, so a 1 in the saved list means it was found. It pays one coin
         // per letter, 500 + 5 = 505, and "fcx" then holds the level that was paid.
         const bool found = store.GetString("fnw3").find('1') != std::string::npos;
         const bool paid = GameCenter::w_coins() == 505, marked = store.GetInt("fcx", -1) == 3;
         return found == paid && paid == marked ? ""
                                                : "row saved " + std::to_string(found) + ", paid " +
                                                      std::to_string(paid) + ", marked paid " + std::to_string(marked);
       }},
      {"an extra word", none, [this] { ASSERT_EQ(Play("swipe ملت"), ""); },
       [this]() -> std::string {
         const bool saved = store.GetString("hWords2").find("ملت") != std::string::npos;
         const bool counted = WordBook::hiddenWordLevel().c == 1;
         return saved == counted ? "" : "word saved " + std::to_string(saved) + ", counted " + std::to_string(counted);
       }},
      {"the last row", [this] { ASSERT_EQ(Play("swipe سال"), ""); },
       [this] {
         // The first row was found in `before`, so this swipe fills the grid and starts the
         // completion. Its writes come later, which is why the frames belong to the counted
         // action.
         ASSERT_EQ(Play("swipe سلامت"), "");
         Frames(150);  // the completion saves after 1.75 s
       },
       [this]() -> std::string {
         const bool moved = GameCenter::LoadProgress().allLv == 4, cleared = !store.HasKey("fnw3");
         return moved == cleared ? "" : "moved on " + std::to_string(moved) + ", level cleared " + std::to_string(cleared);
       }},
      {"the word book's collect",
       [] {
         // Starts with a full book, 5 of 5, and its reward waiting. Collecting pays 10 coins,
         // empties the count and raises `b` to 1.
         WordBook::hiddenWordLevel({.a = 5, .b = 0, .c = 5});
         GameCenter::SaveGame("hwrew", 1);
       },
       [this] {
         Gm().StartCoroutine(Gm().wordBook.CollectReward(false));
         Frames(2);
       },
       [this]() -> std::string {
         const osapp::Vector2 book = WordBook::hiddenWordLevel();
         const bool paid = GameCenter::w_coins() == 510, counted = book.a == 0 && book.b == 1;
         const bool cleared = store.GetInt("hwrew", 0) == 0;
         return paid == counted && counted == cleared ? ""
                                                      : "paid " + std::to_string(paid) + ", book moved on " +
                                                            std::to_string(counted) + ", reward cleared " +
                                                            std::to_string(cleared);
       }},
      {"the chapter chest",
       [this] {
         // Solving the level pays the coin row first, so the chest starts from 505 coins and
         // anything above that is its own payment.
         ASSERT_EQ(Play("swipe سال\nswipe سلامت"), "");
         Frames(180);  // the chapter-complete panel
         ASSERT_TRUE(Gm().dailyBonus.chapterChest && Gm().dailyBonus.chapterChest->activeInHierarchy());
       },
       [this] { Gm().dailyBonus.chapterChest->GetComponent<engine::Button>()->Press(); },
       [this]() -> std::string {
         const bool paid = GameCenter::w_coins() > 505, marked = store.GetInt("cchest", 0) == 1;
         return paid == marked ? "" : "paid " + std::to_string(paid) + ", marked " + std::to_string(marked);
       }},
      {"the wheel's stop",
       [this] {
         // The spin is started on the real store, leaving only the writes made while the wheel
         // runs and stops to be cut off.
         Gm().dailyBonus.OpenPrizeWheel(true);
         Frames(1);
         Gm().dailyBonus.dailyPrizeWheel->WheelStart();
       },
       [this] {
         for (int i = 0; i < 600 && !Gm().dailyBonus.dailyPrizeWheel->completedPrizeWheel; ++i) Frames(1);
         ASSERT_TRUE(Gm().dailyBonus.dailyPrizeWheel->completedPrizeWheel);
       },
       [this]() -> std::string {
         // The prize varies, so any gain counts as paid. The day counts as marked only when both
         // of its keys are there.
         const bool paid = GameCenter::w_coins() > 500;
         const bool marked = store.GetInt("dbc", 0) == 1 && store.HasKey("dtr");
         return paid == marked ? "" : "paid " + std::to_string(paid) + ", day marked " + std::to_string(marked);
       }},
  };
  for (const auto& play : plays) {
    SCOPED_TRACE(play.name);
    const int writes = WritesOf(play.before, play.act);
    // With no writes the loop below would not run, and the play would pass without having tested a
    // stop.
    ASSERT_GT(writes, 0);
    EXPECT_EQ(play.disagreement(), "") << "with every write kept";
    // An action with four writes opens the level five times in all: once to count and once for
    // each stop.
    for (int stop = 1; stop <= writes; ++stop) {
      OpenLevelThree();
      play.before();
      niso_test::StoppingStore stopping(store);
      stopping.StopAt(stop);
      // Installed after the preparation, so write 1 is the first write of `act`, matching the
      // numbering of the count.
      platform::ServiceHub::Get().store = &stopping;
      play.act();
      // The real store returns before the check, which reads what was kept both directly and
      // through GameCenter.
      platform::ServiceHub::Get().store = &store;
      EXPECT_EQ(play.disagreement(), "") << "stopped at write " << stop << " of " << writes;
    }
  }
}

}  // namespace
