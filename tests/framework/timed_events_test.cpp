/*
 * Checks delayed events and countdown entries by running the engine frame by frame, with
 * engine::Time::time as the clock. The event tests attach a component to an object in the active
 * scene, then count or time the listener calls as frames pass. Where a delay is measured, the
 * object is made inactive before the component is added, so that activation marks the start. The
 * countdown entry is driven by hand instead: Setup and Update receive the time as a number.
 */
#include <string>
#include <vector>

#include "framework/time_event.h"
#include "framework/time_event_multiplex.h"
#include "framework/time_watch_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "support/game_fixture.h"

namespace {

using Game::Events::TimeEvent;
using Game::Events::TimeEventMultiplex;
using Game::Events::TimeWatchSettings;

class TimedEventsTest : public GameFixture {
 protected:
  engine::GameObject& Object(const std::string& name) { return engine->scenes().active()->CreateObject(name); }
  // Frames until `fired` changes, at most `seconds`; the time it took.
  float Until(const std::function<bool()>& done, float seconds) {
    const float start = engine::Time::time;
    // The condition is tested before each frame, so one that already holds costs no frame and
    // gives 0. The limit assumes 60 frames a second: 3 seconds allow 180 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
    return engine::Time::time - start;
  }
};

TEST_F(TimedEventsTest, ATimeEventFiresOncePerActivationAfterItsDelay) {
  engine::GameObject& o = Object("Timed");
  o.SetActive(false);
  auto& event = o.AddComponent<TimeEvent>();
  event.MillisecondsDelay = 1500;
  event.HideAfterCompletion = true;
  int fired = 0;
  event.Events.AddListener([&] { ++fired; });

  o.SetActive(true);
  // The delay may end between two frames, so the event can come up to one frame, 1/60 s, late.
  EXPECT_NEAR(Until([&] { return fired > 0; }, 3), 1.5f, 1.5f / 60 + 1e-3);
  Frames(60);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(o.activeSelf());

  // Deactivated before its delay: it never fires for that activation; the next fires after the full delay.
  o.SetActive(true);
  // 60 frames are about 1 s of the 1.5 s delay. The 120 inactive frames would cover the rest if
  // the count went on while hidden.
  Frames(60);
  o.SetActive(false);
  Frames(120);
  EXPECT_EQ(fired, 1);
  o.SetActive(true);
  EXPECT_NEAR(Until([&] { return fired > 1; }, 3), 1.5f, 1.5f / 60 + 1e-3);
}

TEST_F(TimedEventsTest, CompletionDestroysTheObjectBeforeTheComponentBeforeHiding) {
  engine::GameObject& all = Object("All");
  auto& a = all.AddComponent<TimeEvent>();
  // With all three flags set, destroying the object wins. Without that flag the component is
  // switched off and the object stays active, although HideAfterCompletion is set.
  a.HideAfterCompletion = a.DestroyObjectAfterCompletion = a.DestroyComponentAfterCompletion = true;
  engine::GameObject& component = Object("Component");
  auto& c = component.AddComponent<TimeEvent>();
  c.HideAfterCompletion = c.DestroyComponentAfterCompletion = true;
  int fired = 0;
  c.Events.AddListener([&] { ++fired; });
  Frames(2);
  // Gone from the scene (the object itself is freed with it).
  EXPECT_EQ(engine->scenes().active()->FindByName("All"), nullptr);
  EXPECT_TRUE(component.activeSelf());
  EXPECT_FALSE(c.enabled());
  component.SetActive(false);
  component.SetActive(true);
  Frames(2);
  EXPECT_EQ(fired, 1) << "a component done for good fires no more";
}

TEST_F(TimedEventsTest, AListenerWithoutItsTargetIsLoggedAndTheOthersRun) {
  engine::GameObject& o = Object("Owner");
  auto& event = o.AddComponent<TimeEvent>();
  std::vector<int> ran;
  event.Events.AddListener([&] { ran.push_back(0); });
  // The second argument tells whether the target still exists. On false the call is skipped and
  // logged with the owner's name and the listener's index, 1 for the second one added.
  event.Events.AddListener([&] { ran.push_back(1); }, [] { return false; });
  event.Events.AddListener([&] { ran.push_back(2); }, [] { return true; });
  Frames(2);
  EXPECT_EQ(ran, (std::vector<int>{0, 2}));
  EXPECT_EQ(LogCount("Error In Event Owner Id 1, is Null!"), 1);
}

TEST_F(TimedEventsTest, AStepByStepMultiplexAddsItsDelays) {
  engine::GameObject& o = Object("Steps");
  o.SetActive(false);
  auto& multiplex = o.AddComponent<TimeEventMultiplex>();
  std::vector<float> at;
  // Each delay counts from the entry before it, so the events are due 1000, 1000 + 500 = 1500 and
  // 1500 + 2000 = 3500 ms after activation.
  for (float delay : {1000.f, 500.f, 2000.f}) {
    TimeEventMultiplex::Multiplex entry;
    entry.MillisecondsDelay = delay;
    entry.Events.AddListener([&] { at.push_back(engine::Time::time); });
    multiplex.MultiplexEvent.push_back(std::move(entry));
  }
  o.SetActive(true);
  const float start = engine::Time::time;
  Until([&] { return multiplex.IsCompleted; }, 5);
  ASSERT_EQ(at.size(), 3u);
  const float expected[] = {1, 1.5f, 3.5f};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i] - start, expected[i], 0.06f) << i;
  EXPECT_TRUE(multiplex.IsCompleted);
}

TEST_F(TimedEventsTest, TimeWatchTexts) {
  struct Case {
    double ahead;  // seconds the target lies ahead
    bool english;
    bool reverse;
    std::string text;
  };
  const Case cases[] = {
      {11, false, false, "00:11"},          {5400, false, false, "01:30:00"}, {5400, true, false, "1h 30m 0s"},
      {25 * 3600, false, false, "2 روز"},  {25 * 3600, true, false, "1d 1h"}, {3601, false, true, "01:00:01"},
      {75, false, true, "15:01"},           {75, true, false, "1m 15s"},
  };
  // A target still ahead is passed as a negative span. Reverse puts the smallest unit first, so 75
  // seconds read 15:01 instead of 01:15.
  for (const Case& c : cases)
    EXPECT_EQ(TimeWatchSettings::SpanText(-c.ahead, c.english, c.reverse), c.text) << c.ahead << c.english << c.reverse;
}

TEST_F(TimedEventsTest, ATimeWatchEntryFiresHalfASecondBeforeItsDate) {
  engine::GameObject& o = Object("Watch");
  auto& label = o.AddComponent<engine::Label>();
  TimeWatchSettings entry;
  entry.Name = "ten";
  entry.Secends = 10;
  entry.DateWrite = &label;
  int fired = 0;
  entry.Callback.AddListener([&] { ++fired; });
  // The entry counts to one second past its length: 1000 + 10 + 1 = 1011. That is why the label
  // starts at 11 seconds and the callback comes at 1010.5, not at 1010.4.
  entry.Setup(1000);
  EXPECT_EQ(label.text(), "00:11");
  entry.Update(1010.4);
  EXPECT_EQ(fired, 0);
  entry.Update(1010.5);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(label.text(), "");
  entry.Update(1012);
  EXPECT_EQ(fired, 1) << "once until set up again";

  TimeWatchSettings undated;
  undated.Callback.AddListener([&] { ++fired; });
  // Setup itself runs the callback here; no Update follows.
  undated.Setup(1000);
  EXPECT_EQ(fired, 2) << "no date and no length: at once";
}

}  // namespace
