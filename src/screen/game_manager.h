#pragma once

#include <string>
#include <vector>

#include "assist/gift_letters.h"
#include "assist/hints.h"
#include "assist/word_book.h"
#include "audio/sound_board.h"
#include "board/answer_grid.h"
#include "board/letter_circle.h"
#include "board/level_in_play.h"
#include "challenge/bonus_word_rows.h"
#include "challenge/challenge_menu.h"
#include "challenge/challenge_play.h"
#include "challenge/challenge_records.h"
#include "level/chapter_menu.h"
#include "level/completion.h"
#include "level/level_ads.h"
#include "level/level_start_up.h"
#include "level/spelled_word_check.h"
#include "platform/engine/component.h"
#include "rewards/coins.h"
#include "rewards/daily_bonus.h"
#include "rewards/hint_discount.h"

namespace engine {
class GameObject;
}

// The level controller of the menu and level screens; one per scene, the current one is Core.
// It holds one member per subsystem, each a class of its own folder that owns its state (the
// section above it names its header and the views under app/ that fill it), wires them to each
// other in its constructor, and keeps only what is the screen's own: which screen it is, the
// dialogs' answers and the back key. A member whose field another's initialiser reads is declared
// before it: the word check's before the hints, the hints' before the discount, the circle's before
// the completion.
class GameManager : public engine::Component {
 public:
  static inline GameManager* Core = nullptr;

  GameManager();

  // --- screen: behaviour screen/game_manager.cpp; composed by app/scenes/level_scene.cpp and
  // app/scenes/menu_scene.cpp ---
  bool mainMenu = true;

  // --- dialogs and the back key: behaviour screen/dialog_responses.cpp, screen/back_key.cpp; view
  // app/core/message_panel_view.cpp; the panel is core/message_script.h ---
  std::vector<engine::GameObject*> escapeList;
  bool escapeKey = false;
  bool openHiddenBookPanel = false;
  bool LockedWindows = false;

  void MessageRespond(const std::string& message_id, int respond_id);
  void EscapeManager();
  void ExitApplication();
  // What covers this screen's board (the menu's main page, the level's letters) from the player,
  // or null: the back key's own action waits until it is gone.
  const engine::GameObject* BoardCover() const;
  void CloseWindows(bool openBook);
  void CloseWindows();
  void SendEmail_Support();
  // True when the page opened.
  bool OpenInstagram();

  // --- level start-up: level/level_start_up.h; views app/level/level_hud_view.cpp,
  // app/level/tutorial_panel_view.cpp, app/level/loading_panels_view.cpp ---
  LevelStartUp levelStartUp;
  // Start runs it and then the start-up's FirstActivation: the scene sets mainMenu and its objects only
  // after it has added the controller.
  void CreateScreen();

  // --- word check: level/spelled_word_check.h; view app/level/alarm_bubble_view.cpp ---
  SpelledWordCheck spelledWordCheck;

  // --- hints: assist/hints.h; view app/assist/hint_buttons_view.cpp ---
  Hints hints;

  // --- hint discount offer: rewards/hint_discount.h; its panel beside the hint button is built by
  // app/assist/hint_buttons_view.cpp ---
  HintDiscount hintDiscount;

  // --- letter circle and swipe: board/letter_circle.h; view app/level/letter_circle_view.cpp ---
  LetterCircle letterCircle;

  // --- completion and progression: level/completion.h; views app/level/completed_panel_view.cpp,
  // app/level/rating_panel_view.cpp ---
  Completion completion;

  // --- chapter and level menu, screen changes: level/chapter_menu.h; view app/level/chapter_list_view.cpp;
  // the lists are level/chp_n.h, each button core/item_script.h ---
  ChapterMenu chapterMenu;

  // --- the level in play: board/level_in_play.h ---
  LevelInPlay inPlay;

  // --- answer grid: board/answer_grid.h; view app/level/answer_grid_view.cpp ---
  AnswerGrid answerGrid;

  // --- daily challenge play: challenge/challenge_play.h; view app/challenge/challenge_play_view.cpp ---
  ChallengePlay challengePlay;
  // What the challenge play needs of this screen.
  ChallengePlay::Screen ChallengePlayScreen();

  // --- daily challenge records and calendar: challenge/challenge_records.h; the records
  // core/chstore.h, core/chtag.h (GameCenter::new_chtag), challenge/scvalve.h ---
  ChallengeRecords challengeRecords;

  // --- the day's special-word rows, of the menu's challenge panel and of the level screen's
  // special-word panel: challenge/bonus_word_rows.h; the challenge menu and the challenge play both
  // write them; views app/challenge/challenge_panel_view.cpp, app/challenge/challenge_play_view.cpp ---
  BonusWordRows bonusWordRows;

  // --- daily challenge on the menu: challenge/challenge_menu.h; views
  // app/challenge/challenge_button_view.cpp, app/challenge/challenge_panel_view.cpp,
  // app/challenge/challenge_tutorial_view.cpp ---
  ChallengeMenu challengeMenu;
  // What the challenge menu needs of this screen.
  ChallengeMenu::Screen ChallengeMenuScreen();

  // --- sound settings: audio/sound_board.h; view app/audio/sound_toggles_view.cpp ---
  SoundBoard soundBoard{*this};

  // --- coins and reward flights: rewards/coins.h; view app/rewards/coin_counter_view.cpp ---
  Coins coins;

  // --- ads: level/level_ads.h; the level-complete video offer is built by app/level/completed_panel_view.cpp ---
  LevelAds levelAds;

  // --- gift letters: assist/gift_letters.h; the mark on each letter card is built by
  // app/level/answer_grid_view.cpp ---
  GiftLetters giftLetters;

  // --- extra words and the word book: assist/word_book.h; view app/assist/word_book_view.cpp ---
  WordBook wordBook;

  // --- daily bonus and chests: rewards/daily_bonus.h; views app/rewards/daily_bonus_view.cpp,
  // app/rewards/prize_wheel_view.cpp and the chest of app/level/completed_panel_view.cpp ---
  DailyBonus dailyBonus;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
