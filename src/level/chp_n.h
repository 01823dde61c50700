#pragma once

#include <string>
#include <vector>

#include "platform/engine/shape_painter.h"

namespace engine {
class GameObject;
}
class ItemScript;

// The chapter and level lists of the menu screen, wired up by the menu scene.
struct chpN {
  // Buttons are named these followed by their number.
  static constexpr const char* kChapterPrefix = "Chapter_";
  static constexpr const char* kLevelPrefix = "Level_";

  // Rows assumed while the list is still being built.
  int maxChapters = 10;
  int maxChallenges = 10;
  engine::GameObject* mainRoot = nullptr;
  engine::GameObject* chapterRoot = nullptr;
  engine::GameObject* loadingUI = nullptr;
  // Object template (engine::Templates) of a chapter button: an ItemScript with buttonItem, textUI
  // (the title), mainTextUI (the count), progressUI (the flag) and eventShow[0] (the solved mark).
  std::string newChapter;
  // The level list: eventShow[0] is its scrolled content, itemUid names the level button template
  // (an ItemScript with buttonItem, textUI, progressUI (the picture) and orginalUI (the solved mark)).
  ItemScript* levelChapterUI = nullptr;
  std::vector<ItemScript*> chapters;
  std::vector<ItemScript*> levels;
  engine::GameObject* content = nullptr;
  engine::ShapeStyle restart;
  engine::ShapeStyle start;
  engine::ShapeStyle startOff;
  // The pictures (engine::Image::picture) of a chapter's flag: solved, open, locked.
  std::string flagOn;
  std::string flagOff;
  std::string flagLocked;
};
