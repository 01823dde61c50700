/*
 * Runs the motion helpers frame by frame at a fixed rate and checks where objects are on the way
 * and at the end. MovingNow holds the settings of a tween and starts it on an object, and
 * TweenRunner is where a running tween can be asked about or killed. The coin flight, the object
 * pool, the scripted movement and the shake effects are tested through their own components. Frame
 * counts follow from the durations at 60 frames a second, usually with some frames to spare.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/coins_manager.h"
#include "framework/effect_manager.h"
#include "framework/generate_by_object_pool.h"
#include "framework/move_event.h"
#include "framework/moving_now.h"
#include "framework/tween_runner.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/engine/time.h"
#include "support/game_fixture.h"

namespace {

using Game::Effects::EaseKind;
using Game::Effects::MovingNow;

class MotionTest : public GameFixture {
 protected:
  engine::GameObject& Object(const std::string& name) { return engine->scenes().active()->CreateObject(name); }
};

TEST_F(MotionTest, AValueTweenReportsRisingValuesAndEndsOnItsLast) {
  engine::GameObject& owner = Object("Counter");
  MovingNow count;
  count.Duration = 1;
  std::vector<std::int64_t> seen;
  count.ChangeValue(owner, 0, 100, [&](std::int64_t v) { seen.push_back(v); });
  // One and a half seconds for a one second tween, so the values after its end would be seen as
  // well.
  Frames(90);
  ASSERT_GT(seen.size(), 10u);
  // Sorted allows equal neighbours, which whole numbers may have when a frame moves the value by
  // less than one.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_LT(seen.front(), 50);
  EXPECT_EQ(seen.back(), 100);
  EXPECT_FALSE(Game::Effects::TweenRunner::Of(owner).Busy());
}

TEST_F(MotionTest, AMoveEndsOnItsTargetWithItsScaleAfterItsDelay) {
  struct Case {
    engine::Vec2 curve;
    EaseKind ease;
  };
  // The rows cover a plain move, an overshooting ease with a curve, and unset values. Whatever the
  // path, the end must be exact.
  for (const Case& c : {Case{{0, 0}, EaseKind::Linear}, Case{{2, 1}, EaseKind::OutBack}, Case{{0, 3}, EaseKind::Unset}}) {
    engine::GameObject& o = Object("Mover");
    // Starts hidden, because starting the move is also expected to switch the object on.
    o.SetActive(false);
    MovingNow move;
    move.Duration = 0.5f;
    move.DelayDuration = 0.25f;
    move.Curve = c.curve;
    move.EaseType = c.ease;
    int arrived = 0;
    move.MovingAnObject(o, {10, 20}, {110, -80}, {2, 2}, [&](engine::GameObject& at) {
      EXPECT_EQ(&at, &o);
      ++arrived;
    });
    EXPECT_TRUE(o.activeSelf()) << "shown at its start";
    // The delay of 0.25 seconds lasts 15 frames, so after 12 the object must still be at its
    // start. Delay and move together take 45 frames, which the next 40 pass.
    Frames(12);
    EXPECT_FLOAT_EQ(o.localPosition.x, 10) << "held by the delay";
    EXPECT_FLOAT_EQ(o.localPosition.y, 20);
    Frames(40);
    EXPECT_EQ(arrived, 1) << c.curve.x;
    EXPECT_NEAR(o.localPosition.x, 110, 1e-3) << c.curve.x;
    EXPECT_NEAR(o.localPosition.y, -80, 1e-3) << c.curve.x;
    EXPECT_NEAR(o.localScale.x, 2, 1e-3);
    // More frames after the arrival, to catch a callback that fires again.
    Frames(10);
    EXPECT_EQ(arrived, 1) << "once";
  }
}

TEST_F(MotionTest, ACurvedMoveLeavesTheStraightLine) {
  engine::GameObject& o = Object("Curved");
  MovingNow move;
  move.Duration = 1;
  move.Curve = {4, 1};  // x done in a quarter of the time
  move.EaseType = EaseKind::Linear;
  move.MovingAnObject(o, {0, 0}, {100, 100}, {1, 1}, {});
  // Halfway through, x finished at a quarter of a second while y has covered half of its way. The
  // tolerance of 2 is a little more than one frame of movement, about 1.7.
  Frames(30);
  EXPECT_NEAR(o.localPosition.x, 100, 1e-3);
  EXPECT_NEAR(o.localPosition.y, 50, 2);
}

TEST_F(MotionTest, AKilledMoveStopsWhereItIsWithoutItsCallback) {
  engine::GameObject& o = Object("Stopped");
  MovingNow move;
  move.Duration = 1;
  move.EaseType = EaseKind::Linear;
  bool arrived = false;
  move.MovingAnObject(o, {0, 0}, {60, 0}, {1, 1}, [&](engine::GameObject&) { arrived = true; });
  Frames(30);
  Game::Effects::TweenRunner::Of(o).Kill();
  const float at = o.localPosition.x;
  // Enough frames for the rest of the move, so a tween that survived the kill would reach 60 and
  // call back.
  Frames(60);
  EXPECT_FLOAT_EQ(o.localPosition.x, at);
  EXPECT_FALSE(arrived);
}

TEST_F(MotionTest, ACoinFlightLongerThanItsPoolStillCountsEveryIconAndEndsOnTheLast) {
  engine::Templates::Register("PoolCoin", [](engine::GameObject&) {});
  engine::GameObject& counter = Object("Counter");
  engine::Label& label = counter.AddComponent<engine::Label>();
  engine::GameObject& o = Object("Flight");
  auto& coins = o.AddComponent<Game::Effects::CoinsManager>();
  coins.AnimatedObjectPrefab = "PoolCoin";
  coins.MaxObject = 6;
  coins.Target = &counter;
  coins.TargetUIText = &label;
  // Equal limits take the random spread out of the flight time.
  coins.MinAnimDuration = coins.MaxAnimDuration = 0.3f;
  // The pool is filled when the component starts, which needs a frame.
  Frames(1);
  ASSERT_EQ(coins.StuffQueue.size(), 6u);
  std::vector<int> counts;
  int last = 0;
  // Ten icons from a pool of six, so the flight has to go on although the pool runs out on the
  // way.
  coins.AddValues({0, 0}, {1, 1}, 10, [&](int count, bool isLast) {
    counts.push_back(count);
    last += isLast;
  });
  Frames(120);
  EXPECT_EQ(counts.size(), 10u);
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
  EXPECT_EQ(last, 1) << "the last callback comes once";
  EXPECT_EQ(coins.ValueChanged(), 10);
  EXPECT_EQ(label.text(), "10");
  EXPECT_EQ(coins.StuffQueue.size(), 6u) << "every icon back in the pool";
}

TEST_F(MotionTest, APoolReusesItsCopies) {
  engine::Templates::Register("PoolRow", [](engine::GameObject& o) { o.AddChild("Inside"); });
  Game::Effects::GenerateByObjectPool pool("PoolRow");
  engine::GameObject& parent = Object("List");
  // An existing child, so that index 0 can be seen to put the copy in front of it.
  parent.AddChild("First");
  engine::GameObject* a = pool.GenerateUI(parent, 0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(parent.GetChild(0), a);
  EXPECT_EQ(a->name(), "PoolRow");
  // A changed scale that must not survive: a copy taken from the pool again comes back at scale 1.
  a->localScale = {3, 3};
  pool.Release(*a);
  EXPECT_FALSE(a->activeSelf());
  engine::GameObject* b = pool.GenerateUI(parent);
  EXPECT_EQ(b, a);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FLOAT_EQ(b->localScale.x, 1);
  // A template name that was never registered gives null and not an empty object.
  EXPECT_EQ(Game::Effects::GenerateByObjectPool("Unknown").GenerateUI(parent), nullptr);
}

TEST_F(MotionTest, AScriptedMovementStaggersItsCopiesAndSkipsAStepWithoutATarget) {
  engine::Templates::Register("MoveCopy", [](engine::GameObject&) {});
  engine::GameObject& target = Object("Goal");
  target.localPosition = {300, 0};
  engine::GameObject& mover = Object("Mover");
  auto& move = mover.AddComponent<Game::Effects::MoveEvent>();
  move.Event.Number = 3;
  move.Event.DelaySpawn = 0.2f;
  move.Event.MainTemplate = "MoveCopy";
  std::vector<float> started;
  Game::Effects::MovementSettings missing;  // no target: ends at once
  missing.Effect.TimeInARow = 0;
  missing.Callback.AddListener([] { ADD_FAILURE() << "a step without a target has no callback"; });
  Game::Effects::MovementSettings step;
  step.Target = &target;
  step.Effect.Duration = 0.2f;
  step.Effect.TimeInARow = 0.1f;
  step.Effect.EaseType = EaseKind::Linear;
  move.Movemnets = {missing, step};
  const float start = engine::Time::time;
  int arrived = 0;
  // Added to the step inside the component, because the list was filled with copies of the local
  // settings.
  move.Movemnets[1].Callback.AddListener([&] {
    // The callback comes at the arrival, so taking off the start time and the 0.2 seconds of
    // movement leaves the moment the copy set out.
    started.push_back(engine::Time::time - start - 0.2f);  // the step's own length
    ++arrived;
  });
  int completed = 0;
  move.Event.CompleteCallback.AddListener([&] { ++completed; });
  move.StartCoroutine(move.Call());
  Frames(90);
  ASSERT_EQ(started.size(), 3u);
  // Copies set out 0.3 seconds apart: 0.2 of DelaySpawn plus 0.1 of the step's TimeInARow. The
  // step without a target adds nothing.
  const float expected[] = {0, 0.3f, 0.6f};
  // Within a few frames: each wait and each step hands over on a frame.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(started[i], expected[i], 4.f / 60) << i;
  EXPECT_EQ(completed, 1);
  int copies = 0;
  // The copies become children of the mover and stay there after the run, at the target's x.
  for (std::size_t i = 0; i < mover.childCount(); ++i) {
    EXPECT_NEAR(mover.GetChild(i)->localPosition.x, 300, 1e-3);
    ++copies;
  }
  EXPECT_EQ(copies, 3);
}

TEST_F(MotionTest, EffectsShakeInPlaceAndAShakingMoveEndsSmallOnItsTarget) {
  engine::GameObject& o = Object("Effects");
  auto& effects = o.AddComponent<Game::Effects::EffectManager>();
  o.localPosition = {40, 50};
  bool shaken = false;
  // Kept in a named variable because a coroutine reads its captures through the lambda object,
  // which must live until the coroutine ends.
  const auto shake = [&]() -> engine::Routine {
    co_await effects.ShakeObject(o, 0.5f, 8);
    shaken = true;
  };
  effects.StartCoroutine(shake());
  // The shake lasts half a second, 30 frames. Ten frames fall inside it, and 30 more take it past
  // its end.
  Frames(10);
  EXPECT_GT(engine::Vec2::Distance(o.localPosition, {40, 50}), 0.01f) << "moving while it shakes";
  Frames(30);
  EXPECT_TRUE(shaken);
  EXPECT_NEAR(o.localPosition.x, 40, 1e-3) << "back where it was";
  EXPECT_NEAR(o.localPosition.y, 50, 1e-3);

  effects.MinAnimDuration = 0.4f;
  effects.MovingAnObject2(o, {200, -100});
  Frames(60);
  EXPECT_NEAR(o.localPosition.x, 200, 1e-3);
  EXPECT_NEAR(o.localPosition.y, -100, 1e-3);
  // This move ends shrunk to a fifth of its size, with the rotation of the shaking undone.
  EXPECT_NEAR(o.localScale.x, 0.2f, 1e-3);
  EXPECT_NEAR(o.localRotation, 0, 1e-3);
}

}  // namespace
