#pragma once

#include <vector>

#include "core/chapter_m.h"
#include "platform/engine/component.h"
#include "platform/engine/shape_painter.h"

namespace engine {
class GameObject;
class Label;
class SoundSource;
}  // namespace engine
class AnswerGrid;
class ChapterMenu;
class DailyBonus;
class ItemScript;
class LevelAds;
class SoundBoard;
struct LevelInPlay;

// The level's completion and the progress record's moves: the complete and rating panels, the next
// level, a replayed level, the new-levels and new-version prompts. It reads the level in play and its
// grid and the start-up's progress record, plays its sounds under the sound settings, changes screens
// through the chapter menu, offers the ads' videos, shows the daily bonus's chapter chest and drops the
// hints' history of a solved level; the start-up's chapter and the circle's and dialogs' flags are
// handed in by the screen.
class Completion {
 public:
  struct Screen {
    // The start-up's chapter in play.
    const chapterM& chapterWords;
    // The circle's: set here to send the letters away.
    bool& completedLevelNow;
    // The dialogs': a panel over the board holds the back key.
    bool& openHiddenBookPanel;
  };

  Completion(LevelInPlay& inPlay, const AnswerGrid& answerGrid, SoundBoard& soundBoard, ChapterMenu& chapterMenu,
             LevelAds& levelAds, DailyBonus& dailyBonus, Screen screen);

  // The new-version prompt was shown in this process.
  static inline bool cancelUpdate = false;
  bool chapter_now = false;
  bool nextLevelX = false;
  bool watingForRating = false;
  bool rateWaite = false;
  engine::GameObject* completedPanel = nullptr;
  engine::GameObject* levelCompletedButton = nullptr;
  engine::Label* levelCompletedText = nullptr;  // names the solved level
  engine::GameObject* chapterCompletedPanel = nullptr;
  engine::GameObject* completedImage = nullptr;
  // The picture of completedImage's image: item 0 for a level, item 1 for a chapter.
  std::vector<engine::ShapeStyle> completedType;
  engine::GameObject* gameRatePanel = nullptr;
  engine::SoundSource* completedAudio = nullptr;

  engine::Routine CheckingCompletedLevel();
  void NextLevelUpdate();
  void SaveNextLevels();
  void SaveLevels();
  void StartNewLevel(ItemScript& gItem);
  bool GetNewLevels();
  static bool GetChapterExist(int chNumber);
  void NextMainLevels();
  engine::Routine NextLevelAndShared();
  void NewLevelMessage();
  static void NewUpdatePush();
  engine::Routine RateTheGame(bool rateBool);
  // The game's store page and its comment page; true when a page opened.
  bool OpenApp();
  bool OpenAppCounter();

 private:
  LevelInPlay& inPlay_;
  const AnswerGrid& answerGrid_;
  SoundBoard& soundBoard_;
  ChapterMenu& chapterMenu_;
  LevelAds& levelAds_;
  DailyBonus& dailyBonus_;
  Screen screen_;
};
