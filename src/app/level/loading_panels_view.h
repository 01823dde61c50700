#pragma once

#include "app/view.h"

// The level screen's two busy indicators, wired to the level start-up (level/level_start_up.h): the
// board's own spinner, and the top one that covers the whole screen and takes every touch while the
// game waits on something outside it (an ad, the network). Both start hidden.
class LoadingPanelsView {
 public:
  static constexpr const char* kBoard = "LoadingPanel";
  static constexpr const char* kTop = "LoadingTopPanel";

  static void Build(GameManager& controller, engine::GameObject& canvas);
};
