#pragma once

#include "platform/engine/backend.h"
#include "platform/engine/component.h"

// The display set-up of the first screen, done once per process: a lower full-screen resolution for
// tall screens when asked, otherwise vertical sync; and the screen kept awake while playing.
class ScreenProcess : public engine::Component {
 public:
  enum class Resolution : int { NONE = 0, SCREEN_1280 = 1280, SCREEN_1920 = 1920 };

  static inline bool ItWasProcessed = false;

  Resolution ScreenResolution = Resolution::NONE;
  bool SleepTimeoutNeverSleep = true;

  // The screen scaled down by the first factor 1, 1.1, ... 2.9 that brings its height within `limit`;
  // unchanged when none does.
  static engine::ScreenMode Scaled(engine::ScreenMode screen, int limit);

  void Start() override;
};
