/*
 * Keeps routines and delayed calls in two vectors that the frame phases walk by index. Start runs
 * a routine to its first suspension; the awaiters at the end of the file write into its promise
 * what it waits for, and Due reads that back in later phases. Stopping and finishing only mark an
 * entry dead. Sweep frees dead entries, and only once depth_ is 0, so indices and coroutine frames
 * stay valid while a routine or a phase loop runs. Awaiting a child routine needs MakeCurrent
 * first, since ChildAwaiter finds its scheduler through current().
 */
#include "platform/engine/routine_scheduler.h"

#include <algorithm>
#include <limits>

#include <spdlog/spdlog.h>

#include "platform/engine/time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
  if (active_ == this) active_ = nullptr;
}

RoutineId RoutineScheduler::Start(Routine routine, GameObject* owner) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  const RoutineId id = nextId_++;
  entries_.push_back({id, handle, owner, false});
  Resume(entries_.size() - 1);
  return id;
}

void RoutineScheduler::Resume(std::size_t index) {
  const int saved = current_;
  current_ = static_cast<int>(index);
  ++depth_;
  Routine::Handle handle = entries_[index].handle;
  // The routine counts as waiting for nothing while it runs; the next awaiter that suspends it
  // fills this in again.
  handle.promise().wait = {};
  handle.resume();
  // The routine may have started others, so the vector may have moved: find the entry again.
  current_ = saved;
  --depth_;
  // A finished routine stays suspended at its end, and no sweep could run during the resume, so
  // the handle is still valid here even if the routine stopped itself.
  if (!handle.done()) return;
  RoutineId finished = 0;
  for (auto& e : entries_)
    if (e.handle == handle) {
      e.dead = true;
      finished = e.id;
    }
  // A parent awaiting this routine goes on now, as after a call: waiting for the next frame would
  // add a frame of delay per level of nesting.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const WaitCondition& w = entries_[i].handle.promise().wait;
    if (!entries_[i].dead && w.kind == WaitCondition::Kind::Child && w.child == finished) Resume(i);
  }
}

bool RoutineScheduler::Due(const WaitCondition& wait, bool endOfFrame) const {
  using Kind = WaitCondition::Kind;
  if (endOfFrame) return wait.kind == Kind::EndOfFrame;
  if (wait.kind == Kind::EndOfFrame) return false;
  if (Time::frameCount <= wait.frame) return false;  // never twice in the frame it waited in
  switch (wait.kind) {
    case Kind::None:
    case Kind::NextFrame: return true;
    case Kind::Seconds: return Time::time >= wait.until;
    case Kind::SecondsRealtime: return Time::unscaledTime >= wait.until;
    case Kind::Until: return wait.predicate();
    // A child that finishes wakes its parent from Resume. This catches a child that was stopped:
    // its parent goes on when a frame phase next checks it.
    case Kind::Child: return !IsRunning(wait.child);
    case Kind::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::RunFramePhase() {
  // Index loops, and no sweep until the end: routines and calls may start or stop others.
  ++depth_;
  // Routines started during the loop land at the end and are visited too, but a timed or
  // next-frame wait begun in this frame is not due yet.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].dead) continue;
    if (Due(entries_[i].handle.promise().wait, false)) Resume(i);
  }
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    Call& c = calls_[i];
    if (c.dead) continue;
    const float now = c.unscaled ? Time::unscaledTime : Time::time;
    if (now < c.at) continue;
    // Marked dead and moved out before it runs: the action may call Invoke, which can reallocate
    // calls_ and leave `c` dangling. A call it adds with 0 seconds is due at once and runs later
    // in this same loop.
    c.dead = true;
    auto action = std::move(c.action);
    action();
  }
  --depth_;
  Sweep();
}

void RoutineScheduler::RunEndOfFramePhase() {
  ++depth_;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].dead) continue;
    if (Due(entries_[i].handle.promise().wait, true)) Resume(i);
  }
  --depth_;
  Sweep();
}

namespace {
// Game time runs at the time scale; a paused clock never reaches its deadline.
float RealSecondsUntil(float at, bool unscaled) {
  if (unscaled) return at - Time::unscaledTime;
  // For a deadline of 12 with the clock at 10, this gives 4 real seconds at scale 0.5 and 1 at
  // scale 2.
  return Time::timeScale > 0 ? (at - Time::time) / Time::timeScale : std::numeric_limits<float>::infinity();
}
}  // namespace

float RoutineScheduler::SecondsUntilDue(bool frameWaits) const {
  using Kind = WaitCondition::Kind;
  float soonest = std::numeric_limits<float>::infinity();
  for (const Entry& e : entries_) {
    if (e.dead) continue;
    const WaitCondition& w = e.handle.promise().wait;
    switch (w.kind) {
      case Kind::Seconds: soonest = std::min(soonest, RealSecondsUntil(w.until, false)); break;
      case Kind::SecondsRealtime: soonest = std::min(soonest, RealSecondsUntil(w.until, true)); break;
      case Kind::Child: break;  // the child's own wait counts
      case Kind::None:
      case Kind::NextFrame:
      case Kind::EndOfFrame:
      case Kind::Until:
        if (frameWaits) return 0;
        break;
    }
  }
  for (const Call& c : calls_)
    if (!c.dead) soonest = std::min(soonest, RealSecondsUntil(c.at, c.unscaled));
  return std::max(0.f, soonest);
}

void RoutineScheduler::Sweep() {
  if (depth_ > 0) return;  // a routine or a phase loop is still on the stack
  std::erase_if(entries_, [](Entry& e) {
    if (!e.dead) return false;
    e.handle.destroy();
    return true;
  });
  std::erase_if(calls_, [](const Call& c) { return c.dead; });
}

// A routine may stop itself: it runs on to its next suspension, and a later sweep frees its frame.
// An unknown id matches nothing.
void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_)
    if (e.id == id) e.dead = true;
  Sweep();
}

void RoutineScheduler::StopOwnedBy(const GameObject* owner, bool alsoCalls) {
  for (auto& e : entries_)
    if (e.owner == owner) e.dead = true;
  if (alsoCalls)
    for (auto& c : calls_)
      if (c.owner == owner) c.dead = true;
  Sweep();
}

void RoutineScheduler::StopAll() {
  for (auto& e : entries_) e.dead = true;
  for (auto& c : calls_) c.dead = true;
  Sweep();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const Entry& e) { return e.id == id && !e.dead; });
}

std::size_t RoutineScheduler::runningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

CallId RoutineScheduler::Invoke(GameObject* owner, std::function<void()> action, float seconds,
                                bool unscaled) {
  const CallId id = nextId_++;
  const float now = unscaled ? Time::unscaledTime : Time::time;
  calls_.push_back({id, owner, now + seconds, unscaled, false, std::move(action)});
  return id;
}

void RoutineScheduler::CancelInvoke(CallId id) {
  for (auto& c : calls_)
    if (c.id == id) c.dead = true;
}

// --- awaiters ---

void Routine::promise_type::unhandled_exception() {
  // The exception goes no further. The coroutine moves on to its final suspend, so Resume sees it
  // as done and a waiting parent continues as after a normal end.
  spdlog::error("routine: an exception left a routine; the routine ends");
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  RoutineScheduler* s = RoutineScheduler::current();
  if (!s) return false;
  id = s->Start(std::move(child), s->currentOwner());
  if (!s->IsRunning(id)) return false;  // finished without waiting: go on at once
  // The frame is set one back to pass the frame check in Due: a wait begun in frame 10 stores 9,
  // so the parent may still go on within frame 10.
  parent.promise().wait = {WaitCondition::Kind::Child, 0, Time::frameCount - 1, {}, id};
  return true;
}

// Two seconds from a game time of 12.5 give a deadline of 14.5. The stored frame count makes even
// a wait of 0 seconds last until a later frame.
void WaitSeconds::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitCondition::Kind::Seconds, Time::time + seconds, Time::frameCount, {}, 0};
}

void WaitSecondsRealtime::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitCondition::Kind::SecondsRealtime, Time::unscaledTime + seconds,
                      Time::frameCount, {}, 0};
}

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitCondition::Kind::NextFrame, 0, Time::frameCount, {}, 0};
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = {WaitCondition::Kind::EndOfFrame, 0, Time::frameCount, {}, 0};
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  // The promise gets its own copy of the predicate. await_ready has just found it false, so the
  // next test comes in a later frame.
  h.promise().wait = {WaitCondition::Kind::Until, 0, Time::frameCount, predicate, 0};
}

}  // namespace engine
