#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/game_sounds.h"
#include "audio/sound_board.h"
#include "board/answer_grid.h"
#include "board/letter_circle.h"
#include "board/level_in_play.h"
#include "challenge/challenge_menu.h"
#include "challenge/challenge_play.h"
#include "challenge/challenge_records.h"
#include "challenge/chtime.h"
#include "challenge/special_word_rows.h"
#include "core/chapter_m.h"
#include "core/osapp.h"
#include "core/store.h"
#include "core/word_ca.h"
#include "level/chapter_menu.h"
#include "level/completion.h"
#include "level/level_ads.h"
#include "level/level_start_up.h"
#include "level/spelled_word_check.h"
#include "platform/engine/component.h"
#include "rewards/coins.h"

namespace engine {
class SoundSource;
class GameObject;
class Label;
class LineRenderer;
}
class ItemScript;
class PrizeWheelScript;

// The level controller of the menu and level screens; one per scene, the current one is Core.
// Its state is grouped by concern below. Each section names its halves: the behaviour (the methods,
// in the folder of the subsystem they belong to: level/, assist/, rewards/), the view that builds
// its objects (under app/) and, where there is one, the component each item of it carries.
class GameManager : public engine::Component {
 public:
  static inline GameManager* Core = nullptr;

  GameManager();

  // --- screen: behaviour level/game_manager.cpp; composed by app/scenes/level_scene.cpp and
  // app/scenes/menu_scene.cpp ---
  bool mainMenu = true;

  // --- dialogs and the back key: behaviour level/dialog_responses.cpp, level/back_key.cpp; view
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

  // --- hints: behaviour assist/hints.cpp; view app/assist/hint_buttons_view.cpp ---
  // A rewarded video was offered; cleared when the player declines it.
  static inline bool adsOnShop = false;
  // The row of every hint letter of this level, in the order given.
  std::vector<int> guessWordList;
  ItemScript* hintOffer = nullptr;  // its main text shows the hint price
  engine::GameObject* freeHintsButton = nullptr;
  engine::ClipRef lessCoinsAudio = GameSounds::CoinsSpent();

  int hintCoins() const;
  void DisplayAWord();
  void SendHint(bool lowCoins);
  // A revealed letter that leaves nothing of its row hidden finds the row; true when it did.
  bool FindRevealedRow(int row);
  // The saved key of a level's hint history.
  static std::string GuessWordsKey(int chapter, int level);
  void SaveGuessWord(int row);
  void LoadGuessWord();
  // The rows of a saved hint history; items that are no number are left out. None when the text is
  // not a history at all.
  static std::optional<std::vector<int>> SavedGuessRows(std::string_view text);
  // The grid builder's last step: gives every cell its place and shows this level's hint letters again.
  void DisplayGuessWords();
  void SetupFreeHint();
  void FreeHints();
  engine::Routine FreeHintRewarding();
  engine::Routine FreeHintAuto();

  // --- gift letters: behaviour assist/gift_letters.cpp; the mark on each letter card is built by
  // app/level/answer_grid_view.cpp ---
  // Gift letters offered in this level, recounted from the saved list when it is shown.
  int wrong_hints_counter = 0;
  // False while a gift's video runs, true once one was watched.
  bool GiftAWordConfirm = false;

  // Counts a wrong word and offers a gift letter when the streak is long enough.
  engine::Routine WrongWordCounter();
  std::string GetWordGiftStore();
  // Shows every saved offer again and marks the one at (ar, id) as taken when act is set.
  engine::Routine DisplayGiftWords(int ar, int id, bool act);
  // The row shows every letter.
  bool GetConfirmWord(int row);
  // The gift mark's touch: says what the gift is, and its OK starts GiftWordBegin.
  void OfferGiftWord(int ar, int id);
  engine::Routine GiftWordBegin(int ar, int id);
  void GiftWordConfirm(int ar, int id);
  // The coins of a challenge's special word of this many letters.
  static int GetSpecialCoins(int length);

  // --- hint discount offer: behaviour rewards/hint_offer.cpp; its panel beside the hint button is
  // built by app/assist/hint_buttons_view.cpp ---
  // The offer's end, Unix seconds.
  std::int64_t hOfferDate = 0;
  std::unique_ptr<chtime> hint_offer_Time;

  engine::Routine HintOfferSetup();
  void HintOfferUpdate();
  engine::Routine HintOffer_Timeout();

  // --- extra words and the word book: behaviour assist/word_book.cpp; view
  // app/assist/word_book_view.cpp ---
  // A book reward is being collected.
  static inline bool openCollect = false;
  ItemScript* hiddenWordsUI = nullptr;     // the book button
  ItemScript* hiddenWordsPanel = nullptr;  // the opened book
  engine::ClipRef hiddenBookAudio = GameSounds::WordFlies();
  engine::ClipRef addToBookAudio = GameSounds::IntoBook();
  engine::ClipRef fullHideenWordsAudio = GameSounds::BookFull();
  engine::ClipRef openBookAudio = GameSounds::PageTurn();

  bool CheckingHiddenWords(const std::string& word);
  bool GetUsingHiddenWords(const std::string& word);
  void SaveHiddenWords();
  void HiddenWordsUpdate(const std::string& word, int wordID);
  engine::Routine HiddenWordsFlight(std::string word, bool rewardReady);
  static osapp::Vector2 hiddenWordLevel();
  static void hiddenWordLevel(const osapp::Vector2& record);
  // Counts one accepted word; true when a book reward now waits.
  bool AddHideenWords();
  static osapp::Upgrade GetUpgradeID(int n);
  engine::Routine HiddenWordUpdate(bool addCoins);
  void CollectRewardUpdate(bool rew);
  engine::Routine CollectReward(bool byShare);
  // What the next collection pays.
  static int GetCollectReward();
  // What the opened book announces for a book level.
  static int GetCollectReward(int levelID);
  static int GetShareCollectReward(int coins);
  void OpenHiddenWords(bool openBook);
  void OpenHiddenWords();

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

  // --- letter circle and swipe: board/letter_circle.h; view app/level/letter_circle_view.cpp ---
  LetterCircle letterCircle;

  // --- daily challenge play: challenge/challenge_play.h; view app/challenge/challenge_play_view.cpp ---
  ChallengePlay challengePlay;
  // What the challenge play is given of the records, the menu and this screen.
  ChallengePlay::Records ChallengePlayRecords();
  ChallengePlay::Screen ChallengePlayScreen();

  // --- daily challenge records and calendar: challenge/challenge_records.h; the records
  // core/chstore.h, core/chtag.h (GameCenter::new_chtag), challenge/scvalve.h ---
  ChallengeRecords challengeRecords;

  // --- the day's special-word rows, of the menu's challenge panel and of the level screen's
  // special-word panel: challenge/special_word_rows.h; the challenge menu and the challenge play both
  // write them; views app/challenge/challenge_panel_view.cpp, app/challenge/challenge_play_view.cpp ---
  SpecialWordRows specialWordRows;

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

  // --- daily bonus and chests: behaviour rewards/daily_bonus.cpp; view app/rewards/daily_bonus_view.cpp ---
  // The chest panel: eventHidden are its chests, orginalUI carries its sound source, eventShow item 0
  // is the coin shown on the opened chest, item 1 the prompt hidden once a chest is tapped, and
  // warningUI (shown then) holds the panel's way out and the extra chance.
  ItemScript* dailyBonusPanel = nullptr;
  engine::ClipRef pointRewardAudio = GameSounds::CoinAdd();
  // The open bonus is an extra chance: it does not count as the day's bonus.
  bool fastChance = false;
  bool openDailyBonus = false;
  // A chest of the shown panel is taken: the others pay nothing until the panel opens again.
  bool chestOpening = false;
  // The chapter-complete panel's chest (built by app/level/completed_panel_view.cpp), the open chest
  // that takes its place and the amount it paid.
  engine::GameObject* chapterChest = nullptr;
  engine::GameObject* mainChestOpen = nullptr;
  engine::Label* chapterCompletedReward = nullptr;
  // The scene's daily bonus is the wheel (app/rewards/prize_wheel_view.cpp) instead of the panel.
  bool prizeWheel = false;
  PrizeWheelScript* dailyPrizeWheel = nullptr;

  engine::Routine DailyBonusStartup();
  // The day's bonus opens now: the server date is known, the player is past the first levels and
  // the saved next moment ("dtr") has come, or an extra chance is open.
  bool DailyBonusDue() const;
  // A saved next moment that does not read back (an older build wrote the year 10000) becomes a server
  // day from now, so the bonus comes back then instead of never.
  void RepairBonusMoment();
  engine::Routine DailyBonusUpdate(engine::GameObject& mainChest);
  // Shows the wheel ready to spin; a day's bonus spin saves the day's mark with its coins.
  void OpenPrizeWheel(bool dayBonus);
  // Marks the day's bonus as taken (not for an extra chance).
  void DailyBonusCompleted();
  void DailyBonusClose();
  // Opens the panel again for a watched video.
  engine::Routine FastNewChance();
  void OpenChest(engine::GameObject& obj);
  // The chapter just completed has not paid its chest yet (a replay pays none).
  bool ChapterChestDue() const;
  // The chapter-complete panel as it opens: the closed chest while it is due.
  void ShowChapterChest();
  engine::Routine OpenRandomChest(engine::GameObject& mainChest);
  // The wheel's second spin, for a watched video.
  engine::Routine SpinnerRestart();
  static int addRandomCoins();
  static int GetRandomCoins();
  void RewardForUpdate();
  // A saved date; one that does not read is the earliest date.
  static std::chrono::sys_seconds StringToDateTime(const std::string& lastTime);
  static std::string AppVersion();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};
