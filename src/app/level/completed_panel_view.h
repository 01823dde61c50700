#pragma once

#include "app/view.h"

// The end-of-level panel, wired to the level completion (level/completion.cpp): a badge on gold
// rays whose picture tells a level from a chapter, the solved level's line and its next button, or
// the chapter's line, its chest and its own button; over the level's button, the offer of coins for
// a video (level/level_ads.cpp). Starts hidden.
class CompletedPanelView {
 public:
  static constexpr const char* kPanel = "CompletedPanel";
  static constexpr const char* kChapterPanel = "ChapterCompletedPanel";
  static constexpr const char* kChapterChest = "ChapterChest";
  static constexpr const char* kNextLevel = "NextLevelButton";
  static constexpr const char* kNextChapter = "NextChapterButton";
  static constexpr const char* kVideoOffer = "VideoOfferButton";

  static void Build(GameManager& controller, engine::GameObject& canvas);
};
