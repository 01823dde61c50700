/*
 * Checks how a coin reward is credited and then shown. AddCoins raises the balance at once and
 * runs a flight as a coroutine: a badge appears, holds, moves to a counter, and the number counts
 * up to the balance. Flights take turns, and pauseToAddCoins stays true until the last has ended.
 * The tests start rewards directly, through the panel or through the dialog, then step frames and
 * compare the balance with the labels. The last test restarts the game in mid-flight over a store
 * on disk.
 */
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/driver/snapshot.h"
#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/particle_burst.h"
#include "platform/sqlite/sqlite_store.h"
#include "screen/game_manager.h"
#include "support/game_fixture.h"

namespace {

constexpr engine::Vec2 kFrom{360, 900};
// Ten seconds at sixty frames a second; it keeps a flight that never ends from hanging the test.
constexpr int kFrameLimit = 600;

class CoinsTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The switch is global and the sound test ends with it off, so it is set again for each test.
    GameCenter::Audio::gameAudio = true;
  }

  GameManager& Game() { return *GameManager::Core; }
  int Shown() { return std::stoi(Game().coins.coinsNumberText->text()); }
  int CopyShown() { return std::stoi(Game().coins.coinsFake->textUI->text()); }
  bool CopyActive() { return Game().coins.coinsFake->gameObject().activeSelf(); }
  engine::GameObject& Badge() { return Game().coins.addCoinsEffect->gameObject(); }

  // The coroutine runs up to its first wait before this returns, so the credit and the badge can
  // be checked without stepping a frame.
  void Fly(int coins, bool addFake = false, engine::Vec2 scale = {1, 1}) {
    Game().StartCoroutine(Game().coins.AddCoins(coins, kFrom, scale, addFake));
  }

  // The main counter's value each time it changes, until no flight is left running.
  std::vector<int> CountsUntilDone() {
    std::vector<int> seen{Shown()};
    for (int i = 0; i < kFrameLimit && Game().coins.pauseToAddCoins; ++i) {
      Frames(1);
      if (Shown() != seen.back()) seen.push_back(Shown());
    }
    EXPECT_FALSE(Game().coins.pauseToAddCoins) << "the flight never ended";
    return seen;
  }

  int Plays(const std::string& clip) {
    const auto& log = backend.Recorder().Log();
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
      // The space after the name keeps a clip whose name merely begins the same from being
      // counted.
      return line.rfind("play " + clip + " ", 0) == 0;
    }));
  }
};

TEST_F(CoinsTest, CreditsAtOnceThenCountsUpInStepsToTheSavedBalance) {
  struct Case {
    int reward, step;
  };
  // A step is a twentieth of the reward and one; the last stops at the reward, so that the counter never
  // shows more than the balance it ends on (150: the challenge result's three milestones).
  for (const Case c : {Case{0, 1}, Case{26, 2}, Case{40, 3}, Case{150, 8}}) {
    SCOPED_TRACE(c.reward);
    const int before = GameCenter::w_coins();
    Fly(c.reward, false, {1.45f, 1.45f});
    EXPECT_EQ(GameCenter::w_coins(), before + c.reward);
    EXPECT_TRUE(Badge().activeSelf());
    EXPECT_EQ(Game().coins.addCoinsEffect->textUI->text(), "+" + std::to_string(c.reward));
    EXPECT_EQ(Game().coins.addCoinsEffect->orginalUI->gameObject().localScale, (engine::Vec2{1.45f, 1.45f}));

    // A reward of 40 has step 40 / 20 + 1 = 3: the counter shows 3, 6 and so on to 39 above the
    // start, then 40 instead of 42. A reward of 0 still flies a badge but adds no entry.
    std::vector<int> expected{before};
    for (int counted = c.step; counted < c.reward; counted += c.step) expected.push_back(before + counted);
    if (c.reward > 0) expected.push_back(before + c.reward);
    EXPECT_EQ(CountsUntilDone(), expected);
    EXPECT_EQ(GameCenter::w_coins(), before + c.reward);
    EXPECT_FALSE(Badge().activeSelf());
    EXPECT_TRUE(Game().coins.coinsNumberEffect->gameObject().activeSelf());
    EXPECT_FALSE(CopyActive());
  }
}

TEST_F(CoinsTest, TheBadgeHoldsThenLandsOnTheMainCounter) {
  Fly(40);
  Frames(44);  // just under 0.75 s: still held where it appeared
  EXPECT_EQ(Badge().WorldPosition(), kFrom);
  EXPECT_EQ(Badge().GetComponent<engine::FadeGroup>()->alpha, 1) << "popped up in full";
  EXPECT_EQ(Shown(), GameCenter::w_coins() - 40);
  const engine::Vec2 target = Game().coins.coinsNumberText->gameObject().WorldPosition();
  float last = engine::Vec2::Distance(kFrom, target);
  // The 45th frame completes the 0.75 s hold, and from here each frame must bring the badge
  // nearer. The loop needs no frame limit, because a badge that stalls fails the check. Landing
  // and hiding must share one frame: a second frame at distance 0 would not be nearer.
  Frames(1);
  while (Badge().activeSelf()) {
    Frames(1);
    const float now = engine::Vec2::Distance(Badge().WorldPosition(), target);
    ASSERT_LT(now, last) << "the badge moves straight to the counter";
    last = now;
  }
  EXPECT_EQ(last, 0);
  EXPECT_GT(Game().coins.coinsNumberEffect->aliveCount(), 0);
}

TEST_F(CoinsTest, TheCopyCounterIsUsedWhenAskedForOrWhenTheMainOneIsHidden) {
  struct Case {
    bool mainShown, askedForCopy, copyUsed;
  };
  for (const Case c : {Case{true, false, false}, Case{true, true, true}, Case{false, false, true}}) {
    SCOPED_TRACE(testing::Message() << "main shown " << c.mainShown << ", copy asked " << c.askedForCopy);
    Game().coins.coinsMain->SetActive(c.mainShown);
    Game().coins.coinsFake->gameObject().SetActive(false);
    // Switched off by hand, so that finding it on afterwards proves this flight set it.
    Game().coins.coinsFake->eventShow[0]->SetActive(false);
    const int before = GameCenter::w_coins();
    Fly(30, c.askedForCopy);
    EXPECT_EQ(CopyActive(), c.copyUsed);
    if (c.copyUsed) {
      EXPECT_EQ(CopyShown(), before);
    }
    Frames(20);
    if (c.copyUsed) {
      EXPECT_EQ(Game().coins.coinsFake->gameObject().GetComponent<engine::FadeGroup>()->alpha, 1);
    }
    // A value strictly between start and end shows that the copy counted up instead of jumping by
    // 30; the step here is 30 / 20 + 1 = 2.
    bool copyCountedUp = false;
    for (int i = 0; i < kFrameLimit && Game().coins.pauseToAddCoins; ++i) {
      Frames(1);
      copyCountedUp |= c.copyUsed && CopyShown() > before && CopyShown() < before + 30;
    }
    EXPECT_EQ(copyCountedUp, c.copyUsed);
    EXPECT_EQ(Game().coins.coinsFake->eventShow[0]->activeSelf(), c.copyUsed) << "the burst is on the counter used";
    if (c.copyUsed) {
      EXPECT_EQ(CopyShown(), before + 30);
    }
    EXPECT_EQ(Shown(), before + 30);
  }
}

TEST_F(CoinsTest, TheCopyCounterHidesAgainAfterTheFlight) {
  Fly(10, true);
  for (int i = 0; i < kFrameLimit && CopyActive(); ++i) Frames(1);
  EXPECT_FALSE(CopyActive());
  EXPECT_FALSE(Game().coins.pauseToAddCoins);
}

TEST_F(CoinsTest, ARewardDuringAFlightIsCreditedAtOnceAndShownAfterIt) {
  struct Case {
    const char* when;
    int framesBetween;
  };
  for (const Case c : {Case{"the same moment", 0}, Case{"during the count-up", 50}}) {
    SCOPED_TRACE(c.when);
    const int before = GameCenter::w_coins();
    Fly(40);
    Frames(c.framesBetween);
    // Asks for the copy while the first flight uses the main counter; both must end on the sum, 40
    // + 25 = 65.
    Fly(25, true);
    EXPECT_EQ(GameCenter::w_coins(), before + 65);

    int shownWhenSecondBadgeAppeared = -1;
    int highest = 0;
    for (int i = 0; i < kFrameLimit && Game().coins.pauseToAddCoins; ++i) {
      Frames(1);
      highest = std::max(highest, Shown());
      if (shownWhenSecondBadgeAppeared < 0 && Badge().activeSelf() &&
          Game().coins.addCoinsEffect->textUI->text() == "+25")
        shownWhenSecondBadgeAppeared = Shown();
    }
    EXPECT_EQ(shownWhenSecondBadgeAppeared, before + 40) << "the second flight starts where the first one ended";
    EXPECT_LE(highest, before + 65 + 2) << "never more than one step past the balance";
    EXPECT_EQ(Shown(), before + 65);
    EXPECT_EQ(CopyShown(), before + 65);
    EXPECT_EQ(GameCenter::w_coins(), before + 65);
  }
}

TEST_F(CoinsTest, SoundsMarkTheStartAndTheArrivalOnlyWithEffectsOn) {
  for (const bool effects : {true, false}) {
    SCOPED_TRACE(effects);
    GameCenter::Audio::gameAudio = effects;
    backend.Recorder().ClearLog();
    Fly(5);
    EXPECT_EQ(Plays(Game().soundBoard.collectCoinsAudio->name), effects ? 1 : 0);
    EXPECT_EQ(Plays(Game().soundBoard.addCoinsAudio->name), 0);
    // The counter takes five steps of 1 here, yet the arrival sound is played once.
    CountsUntilDone();
    EXPECT_EQ(Plays(Game().soundBoard.addCoinsAudio->name), effects ? 1 : 0);
  }
}

TEST_F(CoinsTest, RewardPanelCreditsAtOnceAndFliesAQuarterSecondLaterWhateverThePlayerDoes) {
  enum class Press { Nothing, Ok, Close };
  for (const Press press : {Press::Nothing, Press::Ok, Press::Close}) {
    SCOPED_TRACE(static_cast<int>(press));
    const int before = GameCenter::w_coins();
    Game().StartCoroutine(Game().coins.SetRewardPanel(50, "جایزه", "سکه‌ها مال شما", 360));
    ASSERT_TRUE(MessageScript::openMessage);
    const DialogBox& d = *MessageScript::Core->MainDialog;
    EXPECT_EQ(d.EventId, "");
    EXPECT_EQ(d.Title, "جایزه");
    EXPECT_EQ(d.Text, "سکه‌ها مال شما");
    EXPECT_EQ(d.Scale, 360);
    EXPECT_EQ(d.VerifyText, "دریافت");
    EXPECT_FALSE(d.Cancel);
    EXPECT_TRUE(d.Currency);
    EXPECT_EQ(d.CurrencyNumber, "50");

    ItemScript& panel = *MessageScript::Core->messagePanel;
    // The press comes before any frame has passed, so the flight must not depend on the panel
    // staying open.
    if (press == Press::Ok) MessageScript::Core->Button_Ok(panel);
    if (press == Press::Close) MessageScript::Core->CloseMessage(panel);
    // Saved at once, so that a stop while the panel opens loses nothing; shown by the flight.
    EXPECT_EQ(GameCenter::w_coins(), before + 50);
    // A quarter of a second is 15 frames: after 14 the counter is unchanged, after 16 the copy is
    // out.
    Frames(14);
    EXPECT_EQ(Shown(), before);
    Frames(2);
    EXPECT_TRUE(CopyActive());
    CountsUntilDone();
    EXPECT_EQ(Shown(), before + 50);
    if (MessageScript::openMessage) MessageScript::Core->CloseMessage();
  }
}

TEST_F(CoinsTest, RewardDialogShowsThePlusAmountAndAnswersUnderItsId) {
  const int before = GameCenter::w_coins();
  // This way also credits at once but, unlike the panel, shows the amount with a plus and passes
  // an id, which the answer is logged under.
  Game().coins.RewardGameUpdate(120, "گردونه", "برنده شدی", "Spinner_Reward");
  EXPECT_EQ(GameCenter::w_coins(), before + 120);
  EXPECT_EQ(Game().coins.addCoinsEffect->orginalUI->gameObject().localScale, (engine::Vec2{1.45f, 1.45f}));
  ASSERT_TRUE(MessageScript::openMessage);
  const DialogBox& d = *MessageScript::Core->MainDialog;
  EXPECT_EQ(d.EventId, "Spinner_Reward");
  EXPECT_EQ(d.Title, "گردونه");
  EXPECT_EQ(d.Text, "برنده شدی");
  EXPECT_EQ(d.VerifyText, "قبول");
  EXPECT_FALSE(d.Cancel);
  EXPECT_TRUE(d.Currency);
  EXPECT_EQ(d.CurrencyNumber, "+120");
  EXPECT_EQ(MessageScript::Core->messagePanel->mainTextV2UI->text(), "+120");
  Frames(30);  // the panel has opened; the badge still waits on its coin
  EXPECT_EQ(Badge().WorldPosition(), MessageScript::Core->TransformCoins());

  CountsUntilDone();
  MessageScript::Core->Button_Ok(*MessageScript::Core->messagePanel);
  EXPECT_EQ(LogCount("[Message ID [Spinner_Reward] Respond ID [1]"), 1);
  EXPECT_EQ(Shown(), before + 120);
}

class CoinsRestartTest : public CoinsTest {
 protected:
  void SetUp() override {
    // Named after the test, so that tests with different names do not share a file.
    file = std::filesystem::path(testing::TempDir()) /
           (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
    std::filesystem::remove(file);
    CoinsTest::SetUp();
    OpenSession();
  }
  void TearDown() override {
    CoinsTest::TearDown();
    // The store is released before its file is removed, and only after the base fixture has
    // finished with it.
    disk.reset();
    std::filesystem::remove(file);
  }

  // Ends the running game wherever it is and starts a new one over the same file.
  void OpenSession() {
    // The engine goes first, while its store still exists. The old store must go before the new
    // one is made: a plain assignment would open the file again while the first store still held
    // it.
    engine.reset();
    disk.reset();
    disk = std::make_unique<platform::SqliteStore>(file);
    // A store in memory would lose the balance with the session, and the test would say nothing
    // about a restart.
    ASSERT_FALSE(disk->InMemory());
    // The hub gets a bare pointer and disk stays the owner. It is set before the engine is made
    // and the Menu scene loaded, so that the game starts from the saved coins.
    platform::ServiceHub::Get().store = disk.get();
    engine = std::make_unique<engine::Engine>(backend);
    SceneList::Register(engine->scenes());
    engine->scenes().LoadScene("Menu");
    Frames(2);
  }

  std::filesystem::path file;
  std::unique_ptr<platform::SqliteStore> disk;
};

TEST_F(CoinsRestartTest, TheBalanceSurvivesARestartInTheMiddleOfFlights) {
  const int before = GameCenter::w_coins();
  Fly(40);
  Game().coins.RewardGameUpdate(25, "جایزه", "", "");
  Frames(50);  // the first is counting, the second waits its turn
  ASSERT_TRUE(Game().coins.pauseToAddCoins);

  OpenSession();
  // Both rewards were saved when they were given, 40 + 25 = 65, so the new game shows the sum
  // without any flight.
  EXPECT_EQ(GameCenter::w_coins(), before + 65);
  EXPECT_EQ(Shown(), before + 65);
  EXPECT_EQ(Snapshot::Take()["coins"], before + 65);
  // A new flight must run to its end: nothing of the cut-off ones, such as the pause flag, may
  // carry over.
  Fly(10);
  CountsUntilDone();

  OpenSession();
  EXPECT_EQ(GameCenter::w_coins(), before + 75);
  EXPECT_EQ(Shown(), before + 75);
}

}  // namespace
