#include "startup/screen_process.h"

#include "platform/engine/engine.h"

namespace {
// High enough that the display's vertical blank, not the loop, sets the pace.
constexpr int kTargetFrameRate = 500;
}  // namespace

engine::ScreenMode ScreenProcess::Scaled(engine::ScreenMode screen, int limit) {
  // In tenths, so that a factor of 1.6 is exactly that and the truncation is of the true quotient.
  for (int tenths = 10; tenths < 30; ++tenths) {
    if (screen.height * 10 <= limit * tenths) {
      screen.width = screen.width * 10 / tenths;
      screen.height = screen.height * 10 / tenths;
      break;
    }
  }
  return screen;
}

void ScreenProcess::Start() {
  if (ItWasProcessed) return;
  engine::Engine& engine = engine::Engine::current();
  engine::Backend& backend = engine.backend();
  engine.targetFrameRate = kTargetFrameRate;
  if (ScreenResolution != Resolution::NONE) {
    engine::ScreenMode mode = Scaled(backend.screenSize(), static_cast<int>(ScreenResolution));
    mode.refreshRate = 60;
    backend.SetScreenMode(mode);
  } else {
    backend.SetVsync(true);
  }
  if (SleepTimeoutNeverSleep) backend.KeepScreenOn(true);
  ItWasProcessed = true;
}
