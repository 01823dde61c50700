/*
 * Times the loop with two waits measured from the frame's start: a sleep for the display's pace,
 * then a back end wait for whatever idle time is left.
 */
#include "platform/engine/frame_pacer.h"

#include <algorithm>
#include <thread>

#include "platform/engine/backend.h"
#include "platform/engine/engine.h"

namespace engine {

FramePacer::FramePacer(Engine& engine, Backend& backend)
    : engine_(engine), backend_(backend), start_(Clock::now()) {
  const int refresh = backend.screenSize().refreshRate;
  // A back end that reports no rate is paced at 60.
  displayRate_ = refresh > 0 ? refresh : 60;
}

float FramePacer::BeginFrame() {
  const Clock::time_point now = Clock::now();
  const float seconds = std::chrono::duration<float>(now - start_).count();
  start_ = now;
  return seconds;
}

void FramePacer::EndFrame(bool busy) {
  const int target = engine_.targetFrameRate;
  const int rate = target > 0 ? std::min(target, displayRate_) : displayRate_;
  std::this_thread::sleep_until(start_ + std::chrono::duration<float>(1.f / rate));
  const float idle = busy ? 0.f : std::min(engine_.IdleSeconds(), kMaxIdleWait);
  // With 0.125 s allowed and 0.025 s already gone, 0.1 s is left.
  const float left = idle - std::chrono::duration<float>(Clock::now() - start_).count();
  idleWait_ = left > 0;
  if (idleWait_) backend_.WaitForEvents(left);
}

}  // namespace engine
