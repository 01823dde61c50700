#pragma once

#include "app/view.h"

// The level screen's fixed frame, wired to the level start-up (level/level_start_up.h) and the screen
// changes (level/chapter_menu.cpp): the level number and the way back to the menu in the top bar,
// and the version line at the bottom.
class LevelHudView {
 public:
  static constexpr const char* kMenuButton = "MenuButton";
  static constexpr const char* kChaptersButton = "LevelChaptersButton";

  static void Build(GameManager& controller, engine::GameObject& canvas);
};
