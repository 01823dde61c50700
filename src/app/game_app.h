#pragma once

#include "platform/settings.h"

// One run of the game: the platform services, the back end, the engine and the scenes, then
// either the real-time loop or a script.
class GameApp {
 public:
  static int Run(const platform::RunOptions& options);
};
