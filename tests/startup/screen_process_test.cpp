/*
 * Checks the display setup: the scaled screen size for a height limit, and the component that
 * applies it once per process. The first test calls the calculation directly; the others add the
 * component to the active scene, run one frame and read the result from the fake backend. A static
 * flag links the copies, so the fixture clears it before and after each test.
 */
#include "startup/screen_process.h"

#include "platform/engine/scene.h"
#include "support/game_fixture.h"

namespace {

// Width and height are divided by one factor that rises in tenths, and fractions are cut off. The
// refresh rate passes through unchanged.
TEST(ScreenProcessScaled, TallScreensComeDownByTheFirstTenthThatFits) {
  struct Case {
    engine::ScreenMode screen;
    int limit;
    engine::ScreenMode expected;
  };
  const Case cases[] = {
      {{720, 1280, 60}, 1280, {720, 1280, 60}},     // already within: factor 1
      {{1080, 1920, 60}, 1280, {720, 1280, 60}},    // 1.5
      {{1080, 2340, 60}, 1280, {568, 1231, 60}},    // 1.9 (1.8 leaves 1300), truncated
      {{1440, 3200, 60}, 1280, {576, 1280, 60}},    // 2.5 lands exactly on the limit
      {{1440, 3800, 60}, 1280, {1440, 3800, 60}},   // even 2.9 is too little: unchanged
      {{1440, 3040, 120}, 1920, {900, 1900, 120}},  // 1.6 exactly, for the larger limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen.height);
    EXPECT_EQ(ScreenProcess::Scaled(c.screen, c.limit), c.expected);
  }
}

class ScreenProcessTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ScreenProcess::ItWasProcessed = false;
  }
  void TearDown() override {
    ScreenProcess::ItWasProcessed = false;
    GameFixture::TearDown();
  }
  ScreenProcess& Add(ScreenProcess::Resolution resolution) {
    auto& display = engine->scenes().active()->CreateObject("Display").AddComponent<ScreenProcess>();
    display.ScreenResolution = resolution;
    // The component does its work in this frame, after the resolution has been set.
    Frames(1);
    return display;
  }
};

TEST_F(ScreenProcessTest, WithoutAResolutionTheDisplaySyncsAndStaysAwake) {
  Add(ScreenProcess::Resolution::NONE);
  EXPECT_TRUE(backend.Vsync());
  EXPECT_FALSE(backend.FullScreen());
  EXPECT_TRUE(backend.ScreenKeptOn());
  EXPECT_EQ(engine->targetFrameRate, 500);
  EXPECT_TRUE(ScreenProcess::ItWasProcessed);
}

TEST_F(ScreenProcessTest, AResolutionSwitchesToFullScreenOnlyOncePerProcess) {
  backend.SetScreenSize({1440, 3040, 90});
  Add(ScreenProcess::Resolution::SCREEN_1280);
  EXPECT_TRUE(backend.FullScreen());
  // 3040 / 2.3 is still 1321, so 2.4 is used: 1440 becomes 600 and 3040 becomes 1266. The rate
  // drops from 90 to 60.
  EXPECT_EQ(backend.screenSize(), (engine::ScreenMode{600, 1266, 60}));
  EXPECT_FALSE(backend.Vsync());

  // The next scene's copy finds the work done.
  Add(ScreenProcess::Resolution::SCREEN_1920);
  EXPECT_EQ(backend.screenSize(), (engine::ScreenMode{600, 1266, 60}));
}

}  // namespace
