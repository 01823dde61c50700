#pragma once

#include "app/view.h"

namespace engine {
class Scene;
}

class GameShared;

// The screens' share buttons and the screen's sharing they call (engagement/game_shared.cpp): on the menu
// the game's logo, on the level screen a screenshot of the level, on the level-complete panel the logo
// and then the next level, on the chapter-complete panel the logo.
class ShareButtonsView {
 public:
  static constexpr const char* kObject = "GameShared";
  static constexpr const char* kMenu = "MainShareGameFull";
  static constexpr const char* kLevel = "ShareGameLevel";
  static constexpr const char* kNextLevel = "ShareNextLevel";
  static constexpr const char* kChapter = "ShareGameFull_Chapter";

  // The sharing of this screen.
  static GameShared& Attach(engine::Scene& scene);
  static void BuildMenu(GameShared& shared, engine::GameObject& mainPage);
  static void BuildLevel(GameShared& shared, engine::GameObject& canvas);
  // Into the panels CompletedPanelView built.
  static void BuildCompleted(GameShared& shared, GameManager& controller);
};
