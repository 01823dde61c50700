#pragma once

#include <chrono>

namespace engine {

class Backend;
class Engine;

// The pace of a real-time loop: frames never come faster than the display shows them (or than the
// engine's targetFrameRate, when lower), whether or not vsync holds them back; and after a frame
// that changed nothing, with nothing owed soon, the loop waits until input comes or the next thing
// owed is due.
class FramePacer {
 public:
  // The longest wait while nothing is owed: whatever changes with time unknown to the engine is
  // looked at this often, and a wait this short stays under the engine's cap on a frame's time and
  // the fixed steps one frame can catch up.
  static constexpr float kMaxIdleWait = 0.125f;

  FramePacer(Engine& engine, Backend& backend);

  // At the start of a frame: the real seconds since the last one started.
  float BeginFrame();
  // Whether the time BeginFrame gave was spent in a wait that nothing was owed in.
  bool afterIdleWait() const { return idleWait_; }
  // After the frame: waits out the display's pace, then, while the engine owes nothing, for input
  // or its next deadline. `busy`: something outside the engine (a download) needs each frame.
  void EndFrame(bool busy);

 private:
  using Clock = std::chrono::steady_clock;
  Engine& engine_;
  Backend& backend_;
  int displayRate_;
  Clock::time_point start_;
  bool idleWait_ = false;
};

}  // namespace engine
