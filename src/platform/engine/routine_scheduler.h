#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/routine.h"

namespace engine {

class GameObject;

// Runs the routines and delayed calls of every object. Each belongs to an object and ends with it.
class RoutineScheduler {
 public:
  ~RoutineScheduler();

  // Runs the routine up to its first wait, then resumes it frame by frame.
  RoutineId Start(Routine routine, GameObject* owner);
  void Stop(RoutineId id);
  // Deactivation ends an object's routines; destruction also cancels its delayed calls.
  void StopOwnedBy(const GameObject* owner, bool alsoCalls);
  void StopAll();
  bool IsRunning(RoutineId id) const;
  std::size_t runningCount() const;

  CallId Invoke(GameObject* owner, std::function<void()> action, float seconds, bool unscaled);
  void CancelInvoke(CallId id);

  // After Update: wakes routines whose wait is over and runs calls that are due.
  void RunFramePhase();
  // After the frame is drawn: wakes routines waiting for the end of the frame.
  void RunEndOfFramePhase();
  // Real seconds until the next routine or call is due, infinity when none is: 0 when one waits
  // for a frame or a condition, unless `frameWaits` is false, and then those are left out.
  float SecondsUntilDue(bool frameWaits) const;

  // The owner of the routine running now, for routines started from inside one.
  GameObject* currentOwner() const { return current_ < 0 ? nullptr : entries_[current_].owner; }
  static RoutineScheduler* current() { return active_; }
  void MakeCurrent() { active_ = this; }

 private:
  struct Entry {
    RoutineId id;
    Routine::Handle handle;
    GameObject* owner;
    bool dead;
  };
  struct Call {
    CallId id;
    GameObject* owner;
    float at;
    bool unscaled;
    bool dead;
    std::function<void()> action;
  };

  bool Due(const WaitCondition& wait, bool endOfFrame) const;
  void Resume(std::size_t index);
  void Sweep();

  std::vector<Entry> entries_;
  std::vector<Call> calls_;
  RoutineId nextId_ = 1;
  int current_ = -1;
  int depth_ = 0;
  static inline RoutineScheduler* active_ = nullptr;
};

}  // namespace engine
