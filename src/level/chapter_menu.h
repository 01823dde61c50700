#pragma once

#include "core/ch_str.h"
#include "level/chp_n.h"
#include "platform/engine/component.h"

namespace engine {
class GameObject;
}
class ItemScript;
class LevelAds;

// The menu's chapter and level lists and the screen changes between the menu and the level screens.
// It builds its lists and waits for its loads on the screen's component, counts a change toward an
// interstitial through the level ads, and reads the start-up's progress record and menu start time.
class ChapterMenu {
 public:
  // startTimer is the start-up's menu start time.
  ChapterMenu(engine::Component& host, LevelAds& levelAds, bool& openHiddenBookPanel, const float& startTimer);

  chpN chapterManager;
  bool lastLoadedChapter = false;
  int currentChapterStop = -1;
  bool levelIsBuild = false;
  engine::GameObject* clickOff = nullptr;
  // Set on the level screen to open the chapter list when the menu comes up.
  static inline bool displayChapters = false;
  // A screen change is under way; the first request wins.
  bool nextLevelStart = false;

  void StartGame();
  void StartGame_Push();
  void ChapterManager();
  void OpenChapter(ItemScript& gItem);
  void GoToChapterMenu();
  void NextPage();
  // Back to the menu screen (the scene of this name), from either level screen.
  static constexpr const char* kMenuScene = "Menu";
  void PreviousPage();
  engine::Routine NextPage(bool m_menu);
  static void FixParent(engine::GameObject& uiC, engine::GameObject& parentUI);
  // The chapter summary of the shipped content; empty when it does not decrypt or map.
  static chStr ChapterSummary();
  // ChapterManager's build, one chapter a frame.
  engine::Routine ChapterListBuilder();
  void ScrollChapterList();
  // Takes the screen change guard, blocks input and fades out; false when a change is under way.
  bool BeginScreenChange();
  void LoadSceneLater(int buildIndex);

 private:
  engine::Component& host_;
  LevelAds& levelAds_;
  bool& openHiddenBookPanel_;
  const float& startTimer_;
};
