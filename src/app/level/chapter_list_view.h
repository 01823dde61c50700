#pragma once

#include "app/view.h"

// The menu's way into play: the play and chapters buttons of the main page, the chapter list page
// and the level list of one chapter, wired into the controller's chapterManager
// (level/chapter_menu.cpp).
class ChapterListView {
 public:
  static constexpr const char* kPlay = "PlayButton";
  static constexpr const char* kChapters = "ChaptersButton";
  static constexpr const char* kChapterBack = "ChapterBackButton";
  static constexpr const char* kLevelBack = "LevelBackButton";

  static void Build(GameManager& controller, engine::GameObject& canvas, engine::GameObject& mainPage);
};
