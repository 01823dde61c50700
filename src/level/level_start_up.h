#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/chapter_m.h"
#include "core/store.h"
#include "platform/engine/component.h"

namespace engine {
class Animator;
class GameObject;
class Label;
}  // namespace engine
class AnswerGrid;
class ChallengeMenu;
class ChapterMenu;
class Completion;
class DailyBonus;
class HintDiscount;
class Hints;
class LetterCircle;
class WordBook;
struct LevelInPlay;

// The level screen's start: the progress record read into the level in play, the chapter and its
// letters, the tutorials, the version label, the loading panels and the first steps of the menu and level
// screens. It starts its routines on the screen's component, sets up the board's grid and circle, opens the
// chapter menu, the challenge menu and the completion's checks, and starts the hints, the word book, the
// daily bonus and the hint discount offer; the screen hands in its mode and the dialogs' flag.
class LevelStartUp {
 public:
  struct Screen {
    // The screen is the menu, not a level.
    const bool& mainMenu;
    // The dialogs': a tutorial on screen holds the back key and the circle.
    bool& openHiddenBookPanel;
  };

  LevelStartUp(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid, LetterCircle& letterCircle,
               ChapterMenu& chapterMenu, Completion& completion, ChallengeMenu& challengeMenu, Hints& hints,
               WordBook& wordBook, DailyBonus& dailyBonus, HintDiscount& hintDiscount, Screen screen);

  // These survive scene loads.
  // curLv of the progress record at the last level-screen start.
  static inline int mainLevelNumber = 1;
  static inline bool newLevelInWay = false;
  // The menu's new-version button (app/startup/update_button_view.cpp), shown when the remote
  // configuration names a newer version.
  engine::GameObject* updateButton = nullptr;
  // The month and year of the version label, read once per process.
  static inline std::string checkigVersion;

  // The menu screen's value for GameCenter::tryDecrypt.
  bool tryDecrypt = true;
  bool GetUnlockedFeature = false;
  float StartTimer = 0;
  chapterM chapterWords;
  std::vector<bool> hiddenWordCompleted;
  // Items 0, 2 and 4 are the tutorials of the level start; a null item is a tutorial the screen lacks.
  std::vector<engine::GameObject*> tutorialsPanel;
  // The tutorial that holds the first half's clock of a player's first challenge.
  static constexpr std::size_t kChallengeTutorial = 5;
  engine::Label* levelNumberText = nullptr;
  engine::Label* lastVersionText = nullptr;
  engine::GameObject* loadingPanel = nullptr;
  engine::GameObject* loadingTopPanel = nullptr;
  engine::GameObject* askFriendsButton = nullptr;
  engine::Animator* guessWordEffect = nullptr;  // the attention pulse

  // The Persian mode with a market, a region or a progress that allows the level screen's features.
  static bool UnlockedFeatures();

  static store LoadJsonLevels();
  void LoadStartLevels();
  // False when the level is not in the content: the screen has then gone back to the menu.
  bool SetupDataWords();
  void StartupLevels();
  // Same length and every letter of str_a somewhere in str_b.
  static bool GetDoubleCheck(const std::string& str_a, const std::string& str_b);
  void SetLastVersion(engine::Label* lText);
  void LoadingPanel(bool act);
  void LoadingTopPanel(bool act);
  void GoToMenu();
  // The index of the tutorial on screen, or -1.
  int OpenTutorial() const;
  // A level screen with both the answer grid and the letter circle plays the level of the progress
  // record; one without either cannot show a level, and whoever built it fills the level.
  bool PlaysLevel() const;
  void FirstActivation();
  engine::Routine AttentionPulse();
  void GuessWordPulse();

 private:
  void ShowWordBook(bool show);

  engine::Component& host_;
  LevelInPlay& inPlay_;
  AnswerGrid& answerGrid_;
  LetterCircle& letterCircle_;
  ChapterMenu& chapterMenu_;
  Completion& completion_;
  ChallengeMenu& challengeMenu_;
  Hints& hints_;
  WordBook& wordBook_;
  DailyBonus& dailyBonus_;
  HintDiscount& hintDiscount_;
  Screen screen_;
};
