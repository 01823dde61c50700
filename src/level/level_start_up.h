#pragma once

#include <cstddef>
#include <functional>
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
class LetterCircle;
struct LevelInPlay;

// The level screen's start: the progress record read into the level in play, the chapter and its
// letters, the tutorials, the version label, the loading panels and the first steps of the menu and level
// screens. It starts its routines on the screen's component, sets up the board's grid and circle, opens the
// chapter menu, the challenge menu and the completion's checks; the dialogs' flag, the screen's mode and
// the hints', word book's and daily bonus's parts it starts are handed in by the screen.
class LevelStartUp {
 public:
  struct Screen {
    // The screen is the menu, not a level.
    const bool& mainMenu;
    // The dialogs': a tutorial on screen holds the back key and the circle.
    bool& openHiddenBookPanel;
    // The hints' saved key of a level's hint history (chapter, level).
    std::function<std::string(int, int)> guessWordsKey;
    // The hints': the free hint's button and offer, its prompt for a stuck player and the price label.
    std::function<void()> setupFreeHint;
    std::function<engine::Routine()> freeHintAuto;
    std::function<void()> showHintPrice;
    // The word book's button, and its reward check of the level start.
    std::function<void(bool)> showWordBook;
    std::function<engine::Routine()> wordBookUpdate;
    // The daily bonus's start and the hint discount offer's.
    std::function<engine::Routine()> dailyBonusStartup;
    std::function<engine::Routine()> hintOfferSetup;
    // The build's version text.
    std::function<std::string()> appVersion;
  };

  LevelStartUp(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid, LetterCircle& letterCircle,
               ChapterMenu& chapterMenu, Completion& completion, ChallengeMenu& challengeMenu, Screen screen);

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
  void SetupLevel();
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
  engine::Component& host_;
  LevelInPlay& inPlay_;
  AnswerGrid& answerGrid_;
  LetterCircle& letterCircle_;
  ChapterMenu& chapterMenu_;
  Completion& completion_;
  ChallengeMenu& challengeMenu_;
  Screen screen_;
};
