#pragma once

#include "app/view.h"

// The tutorials of the level start, wired to the level start-up (level/level_start_up.h): panels 0, 2 and
// 4 (the swipe, the word book, the free hint by video), each a dimmed card with its close button.
// All start hidden.
class TutorialPanelView {
 public:
  static constexpr const char* kPanelPrefix = "Tutorial_";
  static constexpr const char* kClose = "Close";

  static void Build(GameManager& controller, engine::GameObject& canvas);
};
