/*
 * Checks the two progress bars: ProgressBar, which drives a slider and a filled image, and
 * ProgressBar3D, which widens a sprite. An animated linear run returns a task that ends true on
 * arrival and false when a newer run or hiding the bar stops it. The tests start a run, tick
 * frames, look at the bar on the way and then at its end state, count text, burst and sound. The
 * 3D fixture builds on the first one and shares its labels and its burst.
 */
#include <cstdint>
#include <memory>
#include <string>

#include "framework/progress_bar.h"
#include "framework/progress_bar_3d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/scene.h"
#include "platform/engine/slider.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/time.h"
#include "support/game_fixture.h"

namespace {

using Game::UI::ProgressBar;
using Game::UI::ProgressBar3D;

// The styled percent sign comes before the digits, so 45 gives the markup followed by 45.
std::string Percent(int n) { return "<b><size=18>%</size></b>" + std::to_string(n); }

// A bar with every widget: the slider, the fill, their labels and a burst that starts hidden.
class ProgressBarTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    root = &engine->scenes().active()->CreateObject("Bar");
    slider = &root->AddComponent<engine::Slider>();
    slider->maxValue = 100;  // the bar makes its own range
    fill = &root->AddChild("Fill").AddComponent<engine::Image>();
    level = &root->AddChild("Level").AddComponent<engine::Label>();
    count = &root->AddChild("Count").AddComponent<engine::Label>();
    name = &root->AddChild("Name").AddComponent<engine::Label>();
    percent = &root->AddChild("Percent").AddComponent<engine::Label>();
    effect = &root->AddChild("Effect");
    // One burst serves both the linear and the filled widgets, so a test that looks at it should
    // run just one of the two.
    burst = &effect->AddComponent<engine::ParticleBurst>();
    effect->SetActive(false);
    bar = &root->AddComponent<ProgressBar>();
    // The values go in by position, so their order has to match the order of the struct's fields.
    bar->Linear = {slider, level, count, effect};
    bar->Filled = {fill, name, percent, effect};
  }

  // A fifth of a second of sound, so that it ends and starts again during a run.
  static engine::ClipRef Clip() {
    auto clip = std::make_shared<engine::AudioClip>();
    // 8820 silent samples.
    clip->samples.assign(44100 / 5, 0);
    return clip;
  }

  // The limit is ten seconds of frames. The assertion leaves only this helper, so a test goes on
  // after a run that did not end and reports its other checks too.
  void RunUntil(const engine::Task<bool>& task, int limit = 600) {
    for (int i = 0; i < limit && !task.isCompleted(); ++i) Frames(1);
    ASSERT_TRUE(task.isCompleted());
  }

  // Needs both: an active object without particles has not burst, and the fixture starts with the
  // object hidden.
  bool BurstRestarted() const { return effect->activeSelf() && burst->aliveCount() > 0; }

  engine::GameObject* root = nullptr;
  engine::Slider* slider = nullptr;
  engine::Image* fill = nullptr;
  engine::Label *level = nullptr, *count = nullptr, *name = nullptr, *percent = nullptr;
  engine::GameObject* effect = nullptr;
  engine::ParticleBurst* burst = nullptr;
  ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, SetValueHoldsTheFractionToTheBarAndAnEmptyMaximumToNothing) {
  struct Case {
    double current, max;
    float value;
  };
  for (const Case& c : {Case{-3, 10, 0}, Case{15, 10, 1}, Case{4, 10, 0.4f}, Case{5, 0, 0}, Case{5, -2, 0},
                        Case{0, 0, 0}}) {
    // Moved off every expected value first, so a call that left the slider alone would fail.
    slider->SetValue(0.7f);
    // The share is held between 0 and 1, so -3 of 10 gives 0 and 15 of 10 gives 1. A maximum of
    // zero or less gives 0 and no division.
    bar->SetValue(c.current, c.max);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << c.current << " of " << c.max;
    EXPECT_FLOAT_EQ(slider->maxValue, 1);
  }
}

TEST_F(ProgressBarTest, ALinearBarPastItsMaximumFillsCountsOnAndBursts) {
  engine::Task<bool> task = bar->SetLinear(7, 120, 100, true, false);
  EXPECT_EQ(level->text(), "7");
  Frames(10);
  EXPECT_FALSE(task.isCompleted());
  EXPECT_GT(slider->value(), 0.1f);
  EXPECT_LT(slider->value(), 0.5f);
  // The maximum is written first and the current value after the slash.
  EXPECT_TRUE(count->text().starts_with("100/")) << count->text();
  EXPECT_NE(count->text(), "100/120") << "counted up, not jumped";
  EXPECT_FALSE(BurstRestarted());
  RunUntil(task);
  EXPECT_TRUE(task.result());
  EXPECT_FLOAT_EQ(slider->value(), 1);
  // The slider stops at full, but the text goes on to the real 120.
  EXPECT_EQ(count->text(), "100/120");
  EXPECT_TRUE(BurstRestarted());
}

TEST_F(ProgressBarTest, ALinearBarEndsOnItsShareWithTheMaximumFirstAndNoBurst) {
  struct Case {
    std::int64_t current, max;
    float value;
    const char* text;
    bool load;
  };
  // The fill is limited but the text is not: 4 of -8 shows an empty bar with -8/4. The load row
  // must reach the same end as the animated one beside it, without any frame.
  for (const Case& c : {Case{30, 100, 0.3f, "100/30", false}, Case{30, 100, 0.3f, "100/30", true},
                        Case{5, 0, 0, "0/5", false}, Case{0, 0, 0, "0/0", false}, Case{4, -8, 0, "-8/4", false},
                        Case{-6, 10, 0, "10/-6", false}}) {
    slider->SetValue(0);
    engine::Task<bool> task = bar->SetLinear(1, c.current, c.max, true, c.load);
    if (c.load) {
      EXPECT_TRUE(task.isCompleted()) << "a load does not animate";
    }
    RunUntil(task);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << c.text;
    EXPECT_EQ(count->text(), c.text);
    EXPECT_FALSE(BurstRestarted()) << c.text << ": the bar is not full";
  }
}

TEST_F(ProgressBarTest, ALinearBarWithoutResetMovesOnFromWhereItIs) {
  // Gives the run a known start of 0.8, above its goal of 0.4, so it has to move downward.
  bar->SetValue(8, 10);
  engine::Task<bool> task = bar->SetLinear(1, 4, 10, false, false);
  Frames(1);
  EXPECT_LT(slider->value(), 0.8f);
  EXPECT_GT(slider->value(), 0.7f) << "it slides down from 0.8";
  RunUntil(task);
  EXPECT_FLOAT_EQ(slider->value(), 0.4f);
}

TEST_F(ProgressBarTest, ANewerLinearRunTakesOverARunningOne) {
  engine::Task<bool> first = bar->SetLinear(1, 100, 100, true, false);
  Frames(5);
  engine::Task<bool> second = bar->SetLinear(1, 20, 100, false, false);
  RunUntil(second);
  // Another second of frames, in which a first run that was still alive would pull the bar away
  // from 0.2.
  Frames(60);
  ASSERT_TRUE(first.isCompleted());
  EXPECT_FALSE(first.result()) << "it never arrived";
  EXPECT_TRUE(second.result());
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  EXPECT_EQ(count->text(), "100/20");
  EXPECT_FALSE(BurstRestarted());
}

TEST_F(ProgressBarTest, AHiddenBarTakesItsEndStateAtOnceAndARunStoppedByHidingAnswersFalse) {
  // A hidden object cannot animate over frames, so the bar is expected to jump to its goal and
  // finish the task inside the call.
  root->SetActive(false);
  engine::Task<bool> hidden = bar->SetLinear(1, 50, 100, true, false);
  ASSERT_TRUE(hidden.isCompleted());
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  bar->SetFilled("x", 25, 100);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
  EXPECT_EQ(percent->text(), Percent(25));

  root->SetActive(true);
  engine::Task<bool> stopped = bar->SetLinear(1, 100, 100, true, false);
  Frames(3);
  root->SetActive(false);
  // No frame runs between hiding and this check: whoever waits on the task is answered at once and
  // not left waiting.
  ASSERT_TRUE(stopped.isCompleted());
  EXPECT_FALSE(stopped.result());
}

TEST_F(ProgressBarTest, AFilledBarCountsUpAndEndsOnTheWholePercentAfterTheMarkup) {
  struct Case {
    std::int64_t current, max;
    float fill;
    int percent;
  };
  // The percentage is rounded down, 45.6 to 45. The row with 29 matters because 0.29 * 100 in
  // double arithmetic is just under 29 and plain truncation would show 28.
  for (const Case& c : {Case{456, 1000, 0.456f, 45}, Case{29, 100, 0.29f, 29}, Case{1, 3, 1.f / 3, 33},
                        Case{7, 0, 0, 0}, Case{150, 100, 1, 100}, Case{-5, 100, 0, 0}}) {
    // Left nearly full on purpose, so the early check can tell whether the run began from empty.
    fill->fillAmount = 0.9f;
    bar->SetFilled("Chapter", c.current, c.max);
    EXPECT_EQ(name->text(), "Chapter");
    // Smaller goals are skipped, since being below 0.2 after three frames would say nothing about
    // them.
    if (c.fill > 0.2f) {
      Frames(3);
      EXPECT_GT(fill->fillAmount, 0) << "it starts from empty";
      EXPECT_LT(fill->fillAmount, 0.2f) << c.current;
    }
    Frames(120);
    EXPECT_FLOAT_EQ(fill->fillAmount, c.fill) << c.current << " of " << c.max;
    EXPECT_EQ(percent->text(), Percent(c.percent));
  }
}

TEST_F(ProgressBarTest, RunsStopAtTheirFrameLimitAndTakeTheirGoal) {
  // At a tenth of a millisecond a frame the bars would need thousands of frames to arrive.
  const float dt = 0.0001f;
  engine::Task<bool> linear = bar->SetLinear(1, 1, 1, true, false);
  bar->SetFilled("", 1, 1);
  // 195 ticks are about 0.02 seconds, far too little to arrive, and the runs are still going. Six
  // more end them, so the limit lies between 196 and 201 frames.
  for (int i = 0; i < 195; ++i) engine->Tick(dt);
  EXPECT_FALSE(linear.isCompleted());
  EXPECT_LT(slider->value(), 0.1f);
  EXPECT_LT(fill->fillAmount, 0.1f);
  for (int i = 0; i < 6; ++i) engine->Tick(dt);
  ASSERT_TRUE(linear.isCompleted());
  // Stopping at the limit counts as arriving: the goal is taken and the answer is true.
  EXPECT_TRUE(linear.result());
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1);
}

TEST_F(ProgressBarTest, TheSoundRisesInPitchWhileTheBarMovesAndStartsLowAgain) {
  bar->FilledAudio = Clip();
  bar->SetAudioSource();
  engine::SoundSource* source = root->GetComponent<engine::SoundSource>();
  ASSERT_NE(source, nullptr) << "the bar adds its own source";
  EXPECT_FALSE(source->playOnAwake);
  EXPECT_FALSE(source->isPlaying());
  engine::Task<bool> task = bar->SetLinear(1, 100, 100, true, false);
  // Read after the call, because the first step of the run may already have raised the pitch.
  const float start = source->pitch();
  Frames(30);
  EXPECT_TRUE(source->isPlaying());
  // 30 frames are half a second, so the pitch rises by 0.375.
  EXPECT_NEAR(source->pitch() - start, 0.75f * 30 / 60, 1e-3) << "0.75 a second";
  EXPECT_GT(source->pitch(), 1.3f);
  RunUntil(task);
  EXPECT_FALSE(source->isPlaying());
  bar->SetFilled("", 1, 2);
  // The call itself takes the first step, so one frame's rise of 0.0125 is already on top of the
  // base pitch.
  EXPECT_NEAR(source->pitch(), 1 + 0.75f / 60, 1e-3) << "a new run starts at pitch 1";
}

// Adds a track 200 wide with a growing sprite anchored to its left edge. The slider bar of the
// base fixture stays in the scene but is not used here.
class ProgressBar3DTest : public ProgressBarTest {
 protected:
  void SetUp() override {
    ProgressBarTest::SetUp();
    engine::GameObject& rootObject = engine->scenes().active()->CreateObject("Sprites");
    rootObject.size = {200, 20};
    track = &rootObject.AddComponent<engine::Image>();
    engine::GameObject& grow = rootObject.AddChild("Grow");
    grow.anchor = {-0.5f, 0};
    grow.size = {0, 16};
    grow.localPosition = {kMargin, 0};  // the left edge 10 in from the root's
    sprite = &grow.AddComponent<engine::Image>();
    bar3d = &rootObject.AddComponent<ProgressBar3D>();
    bar3d->Linear = {track, sprite, level, count, effect};
  }

  float Width() const { return sprite->gameObject().size.x; }
  // Where the growing sprite's edges are, from the root's left edge.
  float LeftEdge() const {
    const engine::GameObject& g = sprite->gameObject();
    // The anchor gives a point from the root's centre and the position is that of the sprite's
    // centre, so half the width comes off and 100 moves the origin to the left edge. At width 54
    // the bar must sit at x 37: -100 + 37 - 27 + 100 = 10.
    return g.anchor.x * 200 + g.localPosition.x - g.size.x / 2 + 100;
  }
  float RightEdge() const { return LeftEdge() + Width(); }

  static constexpr float kMargin = 10;  // the room is 200 - 2 × 10
  engine::Image* track = nullptr;
  engine::Image* sprite = nullptr;
  ProgressBar3D* bar3d = nullptr;
};

TEST_F(ProgressBar3DTest, TheImmediateBarSharesTheRoomBetweenItsMarginsAndCountsWholeNumbers) {
  struct Case {
    double current, max;
    float width;
    const char* text;
  };
  // The room is 180, so 30 of 100 is 54 wide. The text rounds the current value up, 2.2 to 3, and
  // shows -5 as 0. The maximum is rounded to the nearest whole number with halves going to the
  // even one: 2.5 becomes 2 and 3.5 becomes 4.
  for (const Case& c : {Case{30, 100, 54, "100/30"}, Case{150, 100, 180, "100/150"}, Case{-5, 100, 0, "100/0"},
                        Case{3, 0, 0, "0/3"}, Case{2.2, 6, 66, "6/3"}, Case{1, 2.5, 72, "2/1"},
                        Case{1, 3.5, 180 / 3.5f, "4/1"}}) {
    bar3d->SetLinear(c.current, c.max);
    EXPECT_NEAR(Width(), c.width, 1e-3) << c.text;
    EXPECT_NEAR(LeftEdge(), kMargin, 1e-3) << c.text << ": the anchored edge stays";
    EXPECT_EQ(count->text(), c.text);
  }
}

TEST_F(ProgressBar3DTest, ABarAnchoredRightGrowsLeftward) {
  engine::GameObject& grow = sprite->gameObject();
  grow.anchor = {0.5f, 0};
  // The margin is now on the right. At width 90 the sprite's centre has to move to -55 for its
  // right edge to stay at 190.
  grow.localPosition = {-kMargin, 0};
  bar3d->SetLinear(50, 100);
  EXPECT_NEAR(Width(), 90, 1e-3);
  EXPECT_NEAR(RightEdge(), 200 - kMargin, 1e-3);
}

TEST_F(ProgressBar3DTest, TheCountdownEmptiesInSixSecondsFromTheStart) {
  bar3d->Countdown = true;
  Frames(1);  // started
  // The start time the component noted for itself, so the waits below are measured from the same
  // moment as its countdown.
  const float started = bar3d->timer;
  while (engine::Time::time - started < 3) Frames(1);
  // Half of the six seconds leaves half of the 180. The bar loses 30 a second, so a tolerance of 2
  // covers a few late frames.
  EXPECT_NEAR(Width(), 90, 2);
  EXPECT_EQ(count->text(), "6/3");
  while (engine::Time::time - started < 7) Frames(1);
  // A second past the end, the bar rests at 0 and does not go negative.
  EXPECT_FLOAT_EQ(Width(), 0);
  EXPECT_EQ(count->text(), "6/0");
}

TEST_F(ProgressBar3DTest, TheAnimatedBarGrowsToItsGoalBurstsWhenFullAndStopsAtFiveHundredFrames) {
  // At 300 units a second, five frames cover about 25 of the 180, so the bar is clearly on its
  // way.
  bar3d->WidthSpeed = 300;
  engine::Task<bool> full = bar3d->SetLinear(2, 10, 10, true, false);
  EXPECT_EQ(level->text(), "2");
  Frames(5);
  EXPECT_GT(Width(), 0);
  EXPECT_LT(Width(), 180);
  RunUntil(full);
  EXPECT_NEAR(Width(), 180, 1e-3);
  EXPECT_EQ(count->text(), "10/10");
  EXPECT_TRUE(BurstRestarted());

  bar3d->WidthSpeed = 1;  // a unit a second: 500 frames leave it far from its goal
  engine::Task<bool> slow = bar3d->SetLinear(2, 0, 0, false, false);
  // Without a reset the run starts from the full 180 and loses about 8 in 495 frames, which leaves
  // it near 172.
  for (int i = 0; i < 495; ++i) engine->Tick(1.f / 60);
  EXPECT_FALSE(slow.isCompleted());
  EXPECT_GT(Width(), 160);
  // These ticks pass the 500th frame, where the run gives up moving and takes its goal, answering
  // as finished.
  for (int i = 0; i < 6; ++i) engine->Tick(1.f / 60);
  ASSERT_TRUE(slow.isCompleted());
  EXPECT_FLOAT_EQ(Width(), 0) << "an empty maximum empties the bar";
  EXPECT_EQ(count->text(), "0/0");
}

}  // namespace
