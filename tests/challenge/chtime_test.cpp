/*
 * Checks a countdown that takes its time from the engine's static clocks and writes what is left
 * into a label, as digits or as Persian words. The tests move those clocks by hand, so no real
 * time passes, and the fixture resets them before and after a test because they outlive it. A test
 * has to move the clock first and read the countdown afterwards.
 */
#include "challenge/chtime.h"

#include <gtest/gtest.h>

#include "core/game_center.h"
#include "platform/engine/label.h"
#include "platform/engine/time.h"

namespace {

class ChtimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    GameCenter::other_language = true;  // the Persian texts
  }
  void TearDown() override { engine::Time::Reset(); }

  // Both clocks advance alike: the countdowns here do not depend on which one they read.
  static void Advance(float seconds) {
    engine::Time::time += seconds;
    engine::Time::unscaledTime += seconds;
  }
  // Held countdowns are read every frame by their owners.
  void Frames(chtime& t, float seconds) {
    // The count is cut to a whole number: Frames(t, 10) makes 600 steps of 1/60 s, with a reading
    // after each.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      Advance(1.0f / 60);
      t.TextUpdate(&label, false);
    }
  }
  std::string Numeric(chtime& t) {
    t.TextUpdate(&label, false);
    return label.text();
  }
  engine::Label label;
};

TEST_F(ChtimeTest, NumericFormFollowsTheSpanLeft) {
  chtime t(91, true);
  EXPECT_EQ(Numeric(t), "01:31");
  // One frame leaves about 90.98 s, and the fraction is dropped, so the text goes from 01:31
  // straight to 01:30.
  Advance(1.0f / 60);
  EXPECT_EQ(Numeric(t), "01:30");
  Advance(91);
  EXPECT_EQ(Numeric(t), "00:00");
  EXPECT_TRUE(t.timeout);

  chtime longer(7200, true);
  EXPECT_EQ(Numeric(longer), "02:00:00");
}

TEST_F(ChtimeTest, AddedTimeKeepsItsHoursInTheNumericForm) {
  chtime t(3600, true);
  Advance(0.5f);
  EXPECT_EQ(Numeric(t), "59:59");
  // 3599.5 s left plus 120 is 3719.5 s, which is 1 hour, 1 minute and 59 whole seconds.
  t.AddTimer(120);
  EXPECT_EQ(Numeric(t), "01:01:59");
}

TEST_F(ChtimeTest, TimedOutTextStaysEvenAfterMoreTime) {
  chtime t(2, true);
  Advance(3);
  EXPECT_EQ(Numeric(t), "00:00");
  t.AddTimer(100);
  // A different text in the label shows whether TextUpdate still writes: after the timeout it
  // leaves the label alone.
  label.SetText("other");
  t.TextUpdate(&label, false);
  EXPECT_EQ(label.text(), "other");
  EXPECT_TRUE(t.timeout);
}

TEST_F(ChtimeTest, WordForm) {
  struct Case {
    int seconds;
    std::string text;
  };
  const Case cases[] = {
      {45, "45 ثانیه"},
      {125, "2 دقیقه و 5 ثانیه"},
      {3725, "1 ساعت و 2 دقیقه و 5 ثانیه"},
      {0, "فرصت تمام شد!"},
  };
  for (const Case& c : cases) {
    chtime t(c.seconds, false);
    t.TextUpdate(&label, true);
    EXPECT_EQ(label.text(), c.text) << c.seconds;
    EXPECT_EQ(t.timeout, c.seconds == 0) << c.seconds;
  }
}

TEST_F(ChtimeTest, HoldKeepsTheTimeLeft) {
  chtime t(60, true);
  Advance(9.6f);
  Numeric(t);
  t.PauseTimer(true);
  Frames(t, 10);
  EXPECT_NEAR(t.get_remaining(), 50.4f, 0.1f);
  t.PauseTimer(false);
  Advance(1);
  EXPECT_NEAR(t.get_remaining(), 49.4f, 0.1f);
  EXPECT_FALSE(t.timeout);
}

TEST_F(ChtimeTest, HoldBeforeAnyReadingKeepsTheTimeLeft) {
  // Held in the frame it started, and again right after a resume, with no reading in between.
  chtime t(30, true);
  t.PauseTimer(true);
  Frames(t, 5);
  EXPECT_NEAR(t.get_remaining(), 30, 0.1f);
  t.PauseTimer(false);
  t.PauseTimer(true);
  Frames(t, 5);
  EXPECT_NEAR(t.get_remaining(), 30, 0.1f);
  EXPECT_FALSE(t.timeout);
}

TEST_F(ChtimeTest, RaisedLengthWhileRunningIsHeldWhileHeldIsNot) {
  chtime t(20, true);
  t.max_time += 2;
  EXPECT_EQ(Numeric(t), "00:22");
  t.PauseTimer(true);
  Frames(t, 3);
  EXPECT_NEAR(t.get_remaining(), 22, 0.1f);

  // A raise during a hold is seen by one reading only: the first gives 22 + 5 = 27, the next is
  // back at 22. Reading therefore changes state, and an extra reading here would change the
  // results.
  t.max_time += 5;
  EXPECT_NEAR(t.get_remaining(), 27, 0.1f);
  EXPECT_NEAR(t.get_remaining(), 22, 0.1f);
}

TEST_F(ChtimeTest, ScaledClockStopsWithTheGame) {
  chtime scaled(10, false);
  chtime unscaled(10, true);
  engine::Time::unscaledTime += 4;  // the game's time scale is 0: only the unscaled clock moves
  EXPECT_NEAR(scaled.get_remaining(), 10, 1e-4);
  EXPECT_NEAR(unscaled.get_remaining(), 6, 1e-4);
}

}  // namespace
