/*
 * Checks when routines and delayed calls run and what ends them. The Routine functions are small
 * coroutines that record steps, frame numbers or phases through pointers into the test. A test
 * starts them on a Host, advances with Frames and compares the record. StartCoroutine runs the
 * body at once up to its first real wait; later steps run inside frames. The tests after that
 * deactivate, destroy or stop, and show that a routine ends with its object's activity, while a
 * delayed call outlives deactivation but not destruction.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/image.h"
#include "platform/engine/task.h"

namespace engine::test {
namespace {

// The awaiter comes by value so that it lives in the coroutine's own frame during the wait; a
// reference to the temporary made in the case's lambda would dangle.
template <typename Awaiter>
Routine AwaitThenMark(Awaiter awaiter, bool* done) {
  co_await awaiter;
  *done = true;
}

struct AwaiterCase {
  std::string name;
  // Builds a new routine on each call; the flag it is given is set once the wait is over.
  std::function<Routine(bool*)> make;
  float timeScale;
  int framesToResume;  // -1: never
};

class AwaiterTiming : public EngineFixture, public ::testing::WithParamInterface<AwaiterCase> {};

TEST_P(AwaiterTiming, ResumesInTheExpectedFrame) {
  const AwaiterCase& c = GetParam();
  Host& host = scene().CreateObject("host").AddComponent<Host>();
  Time::timeScale = c.timeScale;
  bool done = false;
  host.StartCoroutine(c.make(&done));
  EXPECT_FALSE(done) << "no awaiter ends inside the frame it was started in";
  // For a case that never resumes, 40 frames of a quarter second, 10 s in all, stand for never.
  // Otherwise the limit is the expected count, so a late wake-up fails on done and an early one on
  // frames.
  const int limit = c.framesToResume < 0 ? 40 : c.framesToResume;
  int frames = 0;
  while (!done && frames < limit) {
    Frames(1);
    ++frames;
  }
  if (c.framesToResume < 0) {
    EXPECT_FALSE(done);
  } else {
    EXPECT_TRUE(done);
    EXPECT_EQ(frames, c.framesToResume);
  }
}

// At 0.25 s a frame, one second of game time takes 4 frames at scale 1 and 8 at scale 0.5. A
// real-time second takes 4 at any of the scales tried, and a wait of zero seconds still costs one
// frame.
INSTANTIATE_TEST_SUITE_P(
    Awaiters, AwaiterTiming,
    ::testing::Values(
        AwaiterCase{"SecondsScaled", [](bool* d) { return AwaitThenMark(WaitSeconds{1}, d); }, 1, 4},
        AwaiterCase{"SecondsAtHalfSpeed", [](bool* d) { return AwaitThenMark(WaitSeconds{1}, d); }, 0.5f, 8},
        AwaiterCase{"SecondsWhilePaused", [](bool* d) { return AwaitThenMark(WaitSeconds{1}, d); }, 0, -1},
        AwaiterCase{"ZeroSecondsIsNextFrame", [](bool* d) { return AwaitThenMark(WaitSeconds{0}, d); }, 1, 1},
        AwaiterCase{"RealtimeWhilePaused", [](bool* d) { return AwaitThenMark(WaitSecondsRealtime{1}, d); }, 0, 4},
        AwaiterCase{"RealtimeIgnoresScale", [](bool* d) { return AwaitThenMark(WaitSecondsRealtime{1}, d); }, 4, 4},
        AwaiterCase{"NextFrame", [](bool* d) { return AwaitThenMark(NextFrame{}, d); }, 1, 1},
        AwaiterCase{"NextFrameWhilePaused", [](bool* d) { return AwaitThenMark(NextFrame{}, d); }, 0, 1},
        AwaiterCase{"EndOfFrame", [](bool* d) { return AwaitThenMark(EndOfFrame{}, d); }, 1, 1}),
    [](const auto& info) { return info.param.name; });

// Where each kind of wait wakes up inside one frame.
struct PhaseLogger : Component {
  // Must be set before the first frame, since both hooks write through it.
  std::vector<std::string>* log = nullptr;
  void Update() override { log->push_back("update"); }
  void LateUpdate() override { log->push_back("late"); }
};

// The unnamed parameter only picks the overload; the body makes its own awaiter.
Routine LogAfter(NextFrame, std::vector<std::string>* log) {
  co_await NextFrame{};
  log->push_back("next frame");
}

// Reads the present count at the moment of waking, so the test can tell whether the frame had been
// presented by then.
Routine LogAfter(EndOfFrame, std::vector<std::string>* log, const HeadlessBackend* backend, int* presents) {
  co_await EndOfFrame{};
  log->push_back("end of frame");
  *presents = backend->PresentCount();
}

using RoutineTest = EngineFixture;

TEST_F(RoutineTest, WakesAfterUpdateAndAtTheEndOfTheDrawnFrame) {
  std::vector<std::string> log;
  GameObject& o = scene().CreateObject("o");
  o.AddComponent<PhaseLogger>().log = &log;
  Host& host = o.AddComponent<Host>();
  Frames(1);
  // The frame before this also ran the hooks. Clearing leaves the log with exactly one frame's
  // entries to compare.
  log.clear();
  int presentsAtEnd = 0;
  const int presentsBefore = backend.PresentCount();
  // Started before the NextFrame routine although it must wake after it, so the order in the log
  // comes from the phases and not from the order of starting.
  host.StartCoroutine(LogAfter(EndOfFrame{}, &log, &backend, &presentsAtEnd));
  host.StartCoroutine(LogAfter(NextFrame{}, &log));
  o.AddComponent<Image>();  // something new to show, so that the frame is presented
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"update", "next frame", "late", "end of frame"}));
  EXPECT_EQ(presentsAtEnd, presentsBefore + 1) << "the frame is presented before end-of-frame routines";
  EXPECT_EQ(presentsAtEnd, backend.PresentCount());
}

Routine WaitForFlag(const bool* flag, int* resumed) {
  // The lambda copies the pointer and not the flag, so the test can flip the value while the
  // routine waits.
  co_await WaitUntil{[flag] { return *flag; }};
  ++*resumed;
}

TEST_F(RoutineTest, WaitUntilChecksAtOnceThenEveryFrame) {
  Host& host = scene().CreateObject("host").AddComponent<Host>();
  bool flag = true;
  int resumed = 0;
  host.StartCoroutine(WaitForFlag(&flag, &resumed));
  EXPECT_EQ(resumed, 1) << "a condition that already holds does not wait";

  flag = false;
  host.StartCoroutine(WaitForFlag(&flag, &resumed));
  Frames(3);
  EXPECT_EQ(resumed, 1);
  flag = true;
  Frames(1);
  EXPECT_EQ(resumed, 2);
}

// The predicate owns a share of the state it watches, as a wait on a scene load or a task does.
Routine WaitOnShared(std::shared_ptr<bool> flag, int* resumed) {
  // A named predicate stays in the coroutine's frame next to the parameter and the awaiter's copy.
  // Each holds a share of the flag, and all of them have to go when the routine ends.
  const auto set = [flag] { return *flag; };
  co_await WaitUntil{set};
  ++*resumed;
}

TEST_F(RoutineTest, WaitUntilReleasesWhatItsPredicateOwnsExactlyOnce) {
  Host& host = scene().CreateObject("host").AddComponent<Host>();
  auto flag = std::make_shared<bool>(false);
  int resumed = 0;
  host.StartCoroutine(WaitOnShared(flag, &resumed));
  Frames(1);
  *flag = true;
  Frames(2);
  EXPECT_EQ(resumed, 1);
  // Only the test's own share is left. A higher count would mean a leaked copy, while one release
  // too many would have taken the test's share as well.
  EXPECT_EQ(flag.use_count(), 1);
}

// With frames at 0 the loop never suspends, and the child ends within the call that started it.
Routine Steps(int frames, int* finishedAt) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  *finishedAt = static_cast<int>(Time::frameCount);
}

// Awaiting a Routine runs it as a child. The two frame numbers show whether the parent goes on in
// the very frame in which the child ended.
Routine Parent(int childFrames, int* childEnd, int* parentGoesOn) {
  co_await Steps(childFrames, childEnd);
  *parentGoesOn = static_cast<int>(Time::frameCount);
}

TEST_F(RoutineTest, AwaitedChildRunsToItsEndThenTheParentGoesOnInThatFrame) {
  Host& host = scene().CreateObject("host").AddComponent<Host>();
  // -1 marks a point not reached yet. The child waits for three frames, so both are still -1 after
  // two and both are written in the third.
  int childEnd = -1, parentGoesOn = -1;
  host.StartCoroutine(Parent(3, &childEnd, &parentGoesOn));
  Frames(2);
  EXPECT_EQ(childEnd, -1);
  EXPECT_EQ(parentGoesOn, -1);
  Frames(1);
  ASSERT_NE(childEnd, -1);
  EXPECT_EQ(parentGoesOn, childEnd);
}

TEST_F(RoutineTest, ChildThatNeverWaitsLetsTheParentGoOnAtOnce) {
  Host& host = scene().CreateObject("host").AddComponent<Host>();
  int childEnd = -1, parentGoesOn = -1;
  host.StartCoroutine(Parent(0, &childEnd, &parentGoesOn));
  // No frame has run: child and parent both reach their end inside StartCoroutine.
  EXPECT_NE(parentGoesOn, -1);
}

TEST_F(RoutineTest, AwaitedChildDiesWithTheParentsObject) {
  GameObject& o = scene().CreateObject("host");
  Host& host = o.AddComponent<Host>();
  int childEnd = -1, parentGoesOn = -1;
  host.StartCoroutine(Parent(3, &childEnd, &parentGoesOn));
  Frames(1);
  o.SetActive(false);
  // The parent and the child it awaits are both gone as soon as SetActive returns, before another
  // frame runs.
  EXPECT_EQ(engine.routines().runningCount(), 0u);
  o.SetActive(true);
  // More frames than the child had left to wait, so a routine brought back by reactivation would
  // show.
  Frames(5);
  EXPECT_EQ(childEnd, -1);
  EXPECT_EQ(parentGoesOn, -1);
}

Routine AwaitAnswer(Task<bool> task, int* answers, bool* answer) {
  *answer = co_await task;
  // Counts the resumptions, so a second one would be noticed even if it brought the same value.
  ++*answers;
}

TEST_F(RoutineTest, TaskAnsweredLaterResumesOnceWithTheFirstResult) {
  Host& host = scene().CreateObject("host").AddComponent<Host>();
  TaskSource<bool> source;
  int answers = 0, thens = 0;
  bool answer = false;
  host.StartCoroutine(AwaitAnswer(source.GetTask(), &answers, &answer));
  // The callback has run by the time SetResult returns, with no frame in between; the routine's
  // answer is checked only after the next frame.
  source.GetTask().Then([&thens](const bool&) { ++thens; });
  Frames(3);
  EXPECT_EQ(answers, 0);

  EXPECT_TRUE(source.SetResult(true));
  EXPECT_FALSE(source.SetResult(false)) << "a late second answer is ignored";
  EXPECT_EQ(thens, 1);
  Frames(1);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(answer);
  EXPECT_TRUE(source.GetTask().result());
  Frames(2);
  EXPECT_EQ(answers, 1);
}

TEST_F(RoutineTest, CompletedTaskDoesNotWait) {
  Host& host = scene().CreateObject("host").AddComponent<Host>();
  int answers = 0;
  // Starts as the opposite of the result, so the false at the end must have come from the task.
  bool answer = true;
  host.StartCoroutine(AwaitAnswer(Task<bool>::FromResult(false), &answers, &answer));
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(answer);
}

// Never returns, so the counter tells how many frames the routine lived: the starting step adds
// nothing, each later frame adds one.
Routine CountFrames(int* frames) {
  for (;;) {
    co_await NextFrame{};
    ++*frames;
  }
}

TEST_F(RoutineTest, DeactivationEndsRoutinesForGood) {
  GameObject& o = scene().CreateObject("o");
  Host& host = o.AddComponent<Host>();
  int frames = 0;
  host.StartCoroutine(CountFrames(&frames));
  Frames(2);
  EXPECT_EQ(frames, 2);
  o.SetActive(false);
  Frames(2);
  o.SetActive(true);
  Frames(2);
  EXPECT_EQ(frames, 2) << "reactivation does not bring a routine back";
}

TEST_F(RoutineTest, DeactivatingTheParentEndsTheChildsRoutines) {
  GameObject& parent = scene().CreateObject("parent");
  Host& host = parent.AddChild("child").AddComponent<Host>();
  int frames = 0;
  host.StartCoroutine(CountFrames(&frames));
  Frames(1);
  parent.SetActive(false);
  // Off and on again with no frame in between: the routine has to end in SetActive itself, since a
  // check made in the next frame would find the object active.
  parent.SetActive(true);
  Frames(2);
  EXPECT_EQ(frames, 1);
}

TEST_F(RoutineTest, DestructionEndsRoutinesAtOnce) {
  GameObject& o = scene().CreateObject("o");
  Host& host = o.AddComponent<Host>();
  int frames = 0;
  host.StartCoroutine(CountFrames(&frames));
  Frames(1);
  o.Destroy();
  EXPECT_EQ(engine.routines().runningCount(), 0u);
  Frames(2);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(scene().Find("o"), nullptr);
}

TEST_F(RoutineTest, InactiveObjectStartsNoRoutine) {
  GameObject& o = scene().CreateObject("o");
  Host& host = o.AddComponent<Host>();
  o.SetActive(false);
  int frames = 0;
  // An id of 0 means that nothing was started.
  EXPECT_EQ(host.StartCoroutine(CountFrames(&frames)), 0u);
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

// The routine ends its own object in the middle of a step: the step finishes, nothing after the
// next wait runs, and the frame it lived in is freed without touching freed memory.
Routine EndOwnObject(GameObject* self, bool destroy, int* steps) {
  // The tally is 1 here and 2 once the object has been ended; 3 would mean that the routine
  // outlived its wait.
  ++*steps;
  if (destroy)
    self->Destroy();
  else
    self->SetActive(false);
  ++*steps;
  co_await NextFrame{};
  ++*steps;
}

// The parameter picks how the object ends: true destroys it, false deactivates it.
class SelfEnding : public EngineFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(SelfEnding, RoutineThatEndsItsOwnObjectStopsAtItsNextWait) {
  GameObject& o = scene().CreateObject("o");
  Host& host = o.AddComponent<Host>();
  int steps = 0;
  host.StartCoroutine(EndOwnObject(&o, GetParam(), &steps));
  EXPECT_EQ(steps, 2);
  // In the Destroy case neither o nor host may be used from here on, so the checks read only the
  // counter and the engine.
  Frames(3);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(engine.routines().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Routines, SelfEnding, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Destroy" : "Deactivate"; });

// From its first step, a routine starts a second routine on `host`: that one belongs to host's object.
Routine StartAnother(Host* host, int* frames) {
  // The new routine goes to the Host it is called on, even while a routine of another object is
  // running.
  host->StartCoroutine(CountFrames(frames));
  co_await NextFrame{};
}

TEST_F(RoutineTest, RoutineStartedFromARoutineBelongsToTheObjectItWasStartedOn) {
  GameObject& a = scene().CreateObject("a");
  GameObject& b = scene().CreateObject("b");
  Host& onA = a.AddComponent<Host>();
  Host& onB = b.AddComponent<Host>();
  int framesOnA = 0, framesOnB = 0;
  onA.StartCoroutine(StartAnother(&onA, &framesOnA));
  onA.StartCoroutine(StartAnother(&onB, &framesOnB));
  // Both counters reach 1 in this frame. After a is switched off, two more frames raise only the
  // one on b, to 3.
  Frames(1);
  a.SetActive(false);
  Frames(2);
  EXPECT_EQ(framesOnA, 1) << "a's own routines end with a";
  EXPECT_EQ(framesOnB, 3) << "the routine started on b outlives a";
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
  Host& host = scene().CreateObject("o").AddComponent<Host>();
  int first = 0, second = 0;
  const RoutineId id = host.StartCoroutine(CountFrames(&first));
  host.StartCoroutine(CountFrames(&second));
  Frames(1);
  // Both routines share one Host, so the id is what tells them apart: first stays at 1 while
  // second goes on to 3.
  host.StopCoroutine(id);
  Frames(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
}

// --- delayed calls ---

enum class Then { Nothing, Deactivate, DestroyObject, DestroyParent, Cancel };

struct InvokeCase {
  std::string name;
  // What happens to the object or the call after scheduling and before the first frame.
  Then then;
  float timeScale;
  bool unscaled;
  bool fires;
};

class DelayedCall : public EngineFixture, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(DelayedCall, FiresOnTimeUnlessItsObjectGoes) {
  const InvokeCase& c = GetParam();
  GameObject& parent = scene().CreateObject("parent");
  GameObject& o = parent.AddChild("o");
  Host& host = o.AddComponent<Host>();
  int calls = 0;
  const CallId id = host.Invoke([&calls] { ++calls; }, 1, c.unscaled);
  // Set after the call is scheduled, so the delay has to follow the scale in force while the
  // frames pass, not the one at the time of the Invoke.
  Time::timeScale = c.timeScale;
  switch (c.then) {
    case Then::Nothing: break;
    case Then::Deactivate: o.SetActive(false); break;
    case Then::DestroyObject: o.Destroy(); break;
    case Then::DestroyParent: parent.Destroy(); break;
    case Then::Cancel: host.CancelInvoke(id); break;
  }
  // Three frames make 0.75 s, short of the 1 s delay; the fourth reaches it. The four after that
  // would give a repeating call time to fire again.
  Frames(3);
  EXPECT_EQ(calls, 0) << "not before its time";
  Frames(1);
  EXPECT_EQ(calls, c.fires ? 1 : 0);
  Frames(4);
  EXPECT_EQ(calls, c.fires ? 1 : 0) << "once only";
}

// At scale 0 a scaled call just stays pending, while an unscaled one still fires in the fourth
// frame.
INSTANTIATE_TEST_SUITE_P(
    Invoke, DelayedCall,
    ::testing::Values(InvokeCase{"OnTime", Then::Nothing, 1, false, true},
                      InvokeCase{"SurvivesDeactivation", Then::Deactivate, 1, false, true},
                      InvokeCase{"CancelledByDestruction", Then::DestroyObject, 1, false, false},
                      InvokeCase{"CancelledByTheParentsDestruction", Then::DestroyParent, 1, false, false},
                      InvokeCase{"CancelInvoke", Then::Cancel, 1, false, false},
                      InvokeCase{"ScaledWaitsWhilePaused", Then::Nothing, 0, false, false},
                      InvokeCase{"UnscaledRunsWhilePaused", Then::Nothing, 0, true, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine::test
