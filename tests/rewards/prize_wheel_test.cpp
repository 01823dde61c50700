// The prize wheel on a running menu screen: which sector the pointer reads, a spin to its stop and
// payment, and the dialogs that follow it.
#include <algorithm>
#include <string>

#include "app/rewards/prize_wheel_view.h"
#include "core/game_center.h"
#include "core/message_script.h"
#include "platform/engine/game_object.h"
#include "rewards/prize_wheel_script.h"
#include "screen/game_manager.h"
#include "support/game_fixture.h"

namespace {

// Bounds the waiting loops, so a wheel that never stops fails the test and doesn't hang the run:
// 480 frames, eight seconds at 60 frames a second.
constexpr int kWheelFrameLimit = 60 * 8;

// With 12 sectors the centres lie 30 degrees apart, so 45 / 30 = 1.5 goes to the even 2. A
// negative angle counts back from the full circle: -45 is 315, and 315 / 30 = 10.5 goes to the
// even 10. At 345 the quotient 11.5 goes to 12, which is sector 0 again. A wheel of no sectors
// must also read 0.
TEST(PrizeWheelSector, TheNearestSectorCentreHalvesToTheEvenOneEitherWayRound) {
  struct Case {
    float angle;
    int sectors, sector;
  };
  for (const Case c : {Case{0, 12, 0}, Case{15, 12, 0}, Case{45, 12, 2}, Case{44, 12, 1}, Case{-30, 12, 11},
                       Case{-15, 12, 0}, Case{-45, 12, 10}, Case{345, 12, 0}, Case{-345, 12, 0}, Case{330, 12, 11},
                       Case{-359.9f, 12, 0}, Case{90, 8, 2}, Case{-45, 8, 7}, Case{22.5f, 8, 0}, Case{67.5f, 8, 2},
                       Case{300, 5, 4}, Case{10, 1, 0}, Case{10, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.angle << " of " << c.sectors);
    EXPECT_EQ(PrizeWheelScript::SectorAt(c.angle, c.sectors), c.sector);
  }
}

class PrizeWheelTest : public GameFixture {
 protected:
  // The scene has to hold an object named Canvas, because the view is built on the result of that
  // search, and the view is there before OpenPrizeWheel runs. Audio is on because Ticks() counts
  // played sounds.
  void SetUp() override {
    GameFixture::SetUp();
    GameCenter::Audio::gameAudio = true;
    PrizeWheelView::Build(Game(), *engine->scenes().active()->Find("Canvas"));
    Game().dailyBonus.prizeWheel = true;
    Game().levelStartUp.GetUnlockedFeature = true;
    Game().dailyBonus.OpenPrizeWheel(true);
    Frames(1);  // the wheel's first display
  }

  GameManager& Game() { return *GameManager::Core; }
  PrizeWheelScript& Wheel() { return *Game().dailyBonus.dailyPrizeWheel; }
  // An empty id means that no dialog is up; the loops and checks below rely on that.
  std::string DialogId() const {
    const MessageScript* m = MessageScript::Core;
    return MessageScript::openMessage && m && m->MainDialog ? m->MainDialog->EventId : "";
  }
  // Counts over the whole recorded log, so a test has to compare two readings.
  int Ticks() {
    const auto& log = backend.Recorder().Log();
    return static_cast<int>(std::count_if(log.begin(), log.end(),
                                          [](const std::string& line) { return line.rfind("play tick ", 0) == 0; }));
  }
  // Spins and runs frames until the stop's reward dialog is up.
  void SpinToTheDialog() {
    // A dialog left open from before would end this loop at once, so callers close theirs first. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    Wheel().WheelStart();
    for (int i = 0; i < kWheelFrameLimit && DialogId().empty(); ++i) Frames(1);
    ASSERT_EQ(DialogId(), "PrizeWheel_Reward");
  }
  // Responds by dialog id without a tap, then runs two frames so that what follows has come up
  // before it is checked.
  void Answer(const std::string& id, int respond) {
    Game().MessageRespond(id, respond);
    Frames(2);
  }
};

TEST_F(PrizeWheelTest, StopsOnTheSectorUnderThePointerAndPaysItsCoinsAtMost220WithTheDaysMark) {
  struct Case {
    int coinsPerSectorStep, flat;
  };
  // Sectors of 10, 20, ... 120 coins; then every sector 300, which pays 220.
  for (const Case c : {Case{10, 0}, Case{0, 300}}) {
    SCOPED_TRACE(c.flat);
    // In the first case i = 0 gives 10 and i = 11 gives 120, so the coins tell the sectors apart
    // and stay under the cap.
    for (int i = 0; i < Wheel().Sectors(); ++i) Wheel().rewardCoins[i] = c.flat + c.coinsPerSectorStep * (i + 1);
    // Set again in both rounds, since each expects its own day to be added to "dbc".
    Wheel().dayBonusSpin = true;
    const int before = GameCenter::w_coins();
    const int days = GameCenter::LoadGame("dbc", 0);
    Wheel().WheelStart();
    EXPECT_TRUE(Wheel().prizeWheelStart);
    for (int i = 0; i < kWheelFrameLimit && !Wheel().completedPrizeWheel; ++i) Frames(1);
    ASSERT_TRUE(Wheel().completedPrizeWheel) << "the wheel never stopped";
    EXPECT_EQ(Wheel().wheelSpeed, 0);
    EXPECT_GT(Wheel().WheelAxisNumber, -360);
    EXPECT_LT(Wheel().WheelAxisNumber, 360);
    // Worked out anew from the resting angle, so stoppedSector is checked against where the wheel
    // stands.
    const int sector = PrizeWheelScript::SectorAt(Wheel().WheelAxisNumber, 12);
    EXPECT_EQ(Wheel().stoppedSector, sector);
    const int paid = std::min(Wheel().rewardCoins[sector], 220);
    EXPECT_EQ(Wheel().paidCoins, paid);
    // Paid and marked at the stop, before the dialog a second later.
    EXPECT_EQ(GameCenter::w_coins(), before + paid);
    EXPECT_EQ(GameCenter::LoadGame("dbc", 0), days + 1);
    EXPECT_EQ(DialogId(), "");
    Frames(70);
    EXPECT_EQ(DialogId(), "PrizeWheel_Reward");
    EXPECT_EQ(GameCenter::w_coins(), before + paid) << "the dialog pays nothing more";
    MessageScript::Core->CloseMessage();
    Wheel().SetupWheel();
  }
}

TEST_F(PrizeWheelTest, TicksAtOnceOnStartAndKeepsTheTurnPastAFullCircle) {
  const int ticks = Ticks();
  Wheel().WheelStart();
  EXPECT_EQ(Ticks(), ticks + 1) << "the sector under the pointer ticks at once";
  const float step = PrizeWheelScript::kFullSpeed / 60;
  for (const float side : {1.f, -1.f}) {
    // Turning right lowers the angle, so the negative side starts near -360 and passes it
    // downwards.
    Wheel().wheelAxisRight = side < 0;
    // From half a step short of the full circle, one frame at full speed ends half a step past it.
    Wheel().WheelAxisNumber = side * (360 - step / 2);
    Frames(1);
    EXPECT_NEAR(Wheel().WheelAxisNumber, side * step / 2, 0.5f) << "wrapped, not reset to 0";
  }
}

TEST_F(PrizeWheelTest, OneMoreSpinIsOfferedOnceAndClosingItsGrantStillSetsTheWheelUp) {
  SpinToTheDialog();
  Answer("PrizeWheel_Reward", 1);
  EXPECT_EQ(DialogId(), "RestartPrizeWheel");
  MessageScript::Core->CloseMessage();

  // The video's grant, closed without its OK: the start control is back for the granted spin.
  Wheel().AgainPrizeWheel();
  EXPECT_EQ(DialogId(), "AgainPrizeWheel");
  MessageScript::Core->CloseMessage();
  Answer("AgainPrizeWheel", -1);
  EXPECT_TRUE(Wheel().startButton->activeSelf());
  EXPECT_EQ(Wheel().restartByVideoCounter, 2);

  // Read after the first spin, which has already added its day.
  const int days = GameCenter::LoadGame("dbc", 0);
  SpinToTheDialog();
  EXPECT_EQ(GameCenter::LoadGame("dbc", 0), days) << "the second spin is not another day's bonus";
  Answer("PrizeWheel_Reward", 1);
  EXPECT_EQ(DialogId(), "") << "no third spin";
  EXPECT_FALSE(Wheel().gameObject().activeSelf()) << "the wheel is left";
}

TEST_F(PrizeWheelTest, ADeclinedSpinLeavesTheWheel) {
  SpinToTheDialog();
  Answer("PrizeWheel_Reward", 1);
  ASSERT_EQ(DialogId(), "RestartPrizeWheel");
  MessageScript::Core->CloseMessage();
  // A refusal closes the daily bonus as well as the offer.
  Answer("RestartPrizeWheel", -1);
  EXPECT_FALSE(Wheel().gameObject().activeSelf());
  EXPECT_FALSE(Game().dailyBonus.openDailyBonus);
  EXPECT_TRUE(Game().LockedWindows);
}

}  // namespace
