#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/game_sounds.h"
#include "audio/sound_board.h"
#include "board/answer_grid.h"
#include "board/level_in_play.h"
#include "challenge/chtime.h"
#include "challenge/scvalve.h"
#include "core/chapter_m.h"
#include "core/chstore.h"
#include "core/osapp.h"
#include "core/store.h"
#include "core/word_ca.h"
#include "level/chapter_menu.h"
#include "level/completion.h"
#include "level/level_ads.h"
#include "level/spelled_word_check.h"
#include "platform/engine/component.h"
#include "rewards/coins.h"

namespace engine {
class Animator;
class SoundSource;
class GameObject;
class Label;
class ParticleBurst;
class LineRenderer;
}
class ItemScript;
class PrizeWheelScript;
class CircleWordScript;
class WordWriteText;
class MoveEffect;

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

  // --- level start-up: behaviour level/start_up.cpp; views app/level/level_hud_view.cpp,
  // app/level/tutorial_panel_view.cpp, app/level/loading_panels_view.cpp ---
  // These survive scene loads.
  // curLv of the progress record at the last level-screen start.
  static inline int mainLevelNumber = 1;
  static inline int max_challenge_days = 0;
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
  // Start runs both: the scene sets mainMenu and its objects only after it has added the controller.
  void CreateScreen();
  // A level screen with both the answer grid and the letter circle plays the level of the progress
  // record; one without either cannot show a level, and whoever built it fills the level.
  bool PlaysLevel() const;
  void FirstActivation();
  engine::Routine AttentionPulse();
  void GuessWordPulse();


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

  // --- letter circle and swipe: behaviour level/letter_circle.cpp; view
  // app/level/letter_circle_view.cpp; each letter level/circle_word_script.h ---
  std::vector<CircleWordScript*> circleWords;
  // The letter template (engine::Templates); it builds its copy inactive, the builder activates it.
  std::string circleWordScript = "CircleWord";
  engine::GameObject* circleWordParent = nullptr;  // the circle's centre; its scale sizes the circle
  std::array<CircleWordScript*, 20> circleWordSelect{};
  int circleSelectNumber = 0;
  bool circleSelectActive = false;  // the pointer rests on a letter already handled
  bool startClickToWords = false;
  bool rearrangeCircleWord = false;  // the circle is being built or relabelled: input waits
  // A word spelled on the keyboard is open: a pointer that is up does not end it, Enter does.
  bool typingWord = false;
  std::string mainWriteText;
  engine::GameObject* WriteWordRoot = nullptr;
  engine::Label* WriteWordText = nullptr;
  engine::GameObject* curvedLine = nullptr;
  engine::LineRenderer* lineRender = nullptr;
  std::vector<engine::GameObject*> pointCurve;
  engine::GameObject* connsx = nullptr;  // the loose end of the line, under the finger
  // Set by the level completion; read here to send the letters away.
  bool completedLevelNow = false;
  // The word check: judges mainWriteText when a swipe ends with letters selected, before the
  // selection is cleared. The word check (level/spelled_word_check.h) sets it.
  std::function<void()> checkSpelledWord;

  engine::Routine CircleWordBuilder();
  engine::Routine CircleWordBuilder_Fast(std::string fakeWordText);
  void RefreshCircleWords();
  void UpdateCircleWordSelect();
  void UpdateConnectWordEffect();
  void CurveLineUpdate(int id, engine::Vec2 main_pos, bool act);
  void CurvedRender();
  void WriteWordUpdate(const std::string& strTx);
  void DeleteWordUpdate();
  void WriteWordEmpty();
  void UnselectToCards();
  void DestroyCircleWords();


  // --- daily challenge play: behaviour challenge/points.cpp (scores and targets),
  // challenge/halves.cpp (the clock and the two halves), challenge/flying_points.cpp,
  // challenge/result.cpp, challenge/bonus_words.cpp; views under app/challenge/ ---
  // The half: 2 the first (the circle lacks its last letter), 3 the second.
  int roundTimerID = 2;
  // Points of every scoring word of the half, and of those the half's letters can spell.
  int maxFindPoints_Orginal = 0;
  int maxFindPoints = 0;
  // The score, kept across both halves, and the target in force.
  int currentChallengeValue = 0;
  int maxChallengeValue = 0;
  bool startOnceProcess = false;
  bool fixedChallengeTime = false;
  std::unique_ptr<chtime> chal_time;
  bool finishOneStepChallenge = false;
  bool finishAllStepChallenge = false;
  // Found rows shown in the answer area.
  int counterRow = 0;

  bool startPointProgress = false;
  bool startUpdateProgress = false;
  bool fastCompletedPoints = false;
  // The circle is being rebuilt for the second half.
  bool restartCircleWords = false;
  bool challengeNewCard = false;
  // The result panel has counted the score: the round is over on this screen.
  bool challengeResultShown = false;
  // The challenge bar: progressSliderUI the score in percent, textUI the clock, mainTextUI
  // "score/target".
  ItemScript* challengeWordsUI = nullptr;
  // The help line over the answer area: textUI the line, eventShow the length markers (index 0 for
  // two letters).
  ItemScript* mainAnswerChallengeHelpPanel = nullptr;
  // The half-time panel: textUI the letter that joins the circle, mainTextUI the extra seconds.
  ItemScript* lastChallengePanelUI = nullptr;
  // The result panel: progressSliderUI and textUI the counted score, warningUI the timeout mark,
  // orginalUI the win badge, eventHidden[0..2] the paid milestones, eventShow[2..4] the open ones,
  // extraTextUI[0..2] the milestones' coins and [3] the score still to count, mainTextUI the coins
  // won, extraTextUI[4] the balance; extraButtonItem[0] skips the count; eventHidden[3] holds the way
  // on, where buttonItem replays for the fee (mainTextV2UI), buttonItem2 for free, and
  // eventHidden[4] is the video replay.
  ItemScript* challengeCompletedPanel = nullptr;
  ItemScript* specialWordsButton = nullptr;  // its textUI counts the special words still hidden

  // The flying points' pool and the burst where they land.
  std::vector<MoveEffect*> pointsEffect;
  engine::ParticleBurst* hitEffect = nullptr;
  engine::ClipRef addPointChallenge = GameSounds::CoinAdd();
  engine::ClipRef startChallengeAudio = GameSounds::Fanfare();

  static constexpr int kChallengeSeconds = 91;
  static constexpr int kHalfTimeSeconds = 30;
  static constexpr int kFirstTargetBonusSeconds = 2;

  // The level screen's start in a challenge: the day's level with its letters shuffled, nothing saved.
  // False when the level is not in the content: the screen has then gone back to the menu.
  bool SetupChallengeLevel();
  // The grid builder's challenge rules: rows hidden until found, the half's lengths and points.
  void SetupChallengeGrid();
  // Points of the grid words of at least `minLength` letters.
  int GetEndStepChallenge(int minLength) const;
  int GetMaxPointNumber() const;
  int GetMaxPointNumber_Ogrinal() const;
  void ChallengeTimerSetup();
  void ChallengeTimerUpdate();
  void AddPoints(int wordID);
  void RowManager(int currentWords);
  void SetupHelpChallenge();
  engine::Routine Cht_PointProsessUpdate(int oldpoint_number, int pointID, std::vector<WordWriteText*> totalWords);
  engine::Routine HalfTimePanel();
  void StartLastStepChallenge();
  engine::Routine ChallengeTimeout();
  engine::Routine ChallengeResultCount();
  void SetFastCompletedPoints();
  // The day's best and the statistics after a round that scored `score`.
  void SetTotalScore(int score);
  void ContinuePause();
  // The in-level challenge tutorial's button: the first half's clock starts after its message.
  void StartChallengeAfterTutorial();
  // Flying points: n points from the given places (cycled) toward a target, by default the bar's
  // end; the number launched.
  int AddPointEffect(int maxPoints, const std::vector<engine::Vec2>& from, engine::GameObject& target,
                     float add_speed);
  int AddPointEffect(int maxPoints, const std::vector<WordWriteText*>& totalWords, float add_speed);
  void PointUpdate(MoveEffect& point, engine::Vec2 from, engine::GameObject& target, float spread, float add_speed);
  bool CheckPointsEffect(int id) const;
  int MaxPointsEffect() const;
  engine::GameObject* PointsTarget() const;
  // A point reached its target `flown` seconds after its launch.
  void PointLanded(engine::GameObject& target, float flown);
  void HitPoint_Event();
  // The challenge's step messages, in the word alarm's bubble.
  void ChallengeMessage(const std::string& text);
  void RefreshChallengeBar(float percent, int score);
  // A challenge bar's fill in percent of its target (the bar and the result panel's).
  static void SetBarPercent(ItemScript& item, float percent);
  static float BarPercent(const ItemScript& item);
  // A special word spelled: its coins at once, its points flying to the special-words button.
  engine::Routine SpecialWordUpdate(int id);
  // The special words not yet found, on the special-words button.
  void RefreshSpecialWordsButton();
  // The special-word panel's tap on the special-words button, and its close.
  void ShowSpecialWords(bool show);

  // Points of a word of that many letters.
  static int GetPointNumber(int length);
  // A target: points over the divisor, down to tens, never below `oneWord` (a word's points).
  static int GetMaxPointNumber(int points, float divisor, int oneWord);
  // The letters on the circle in a half (step 2: all but the last, 3: all), and those held back.
  static std::string GetchallengeTimerWords(const std::string& strT, int step);
  static std::string GetchallengeTimerEndWords(const std::string& strT, int step);
  // The letters spell the word, each letter used at most once.
  static bool CanSpell(const std::string& letters, const std::string& word);
  // Found rows shown at most; reaching it hides the first kRowsHiddenAtOnce of them.
  static constexpr int kRowsShownAtMost = 16;
  static constexpr int kRowsHiddenAtOnce = 8;
  // The rows RowManager hides: the first kRowsHiddenAtOnce shown ones other than `newest`.
  static std::vector<int> RowsToHide(const std::vector<bool>& shown, int newest);
  // --- daily challenge records and calendar: behaviour challenge/challenge_records.cpp; the records
  // core/chstore.h, core/chtag.h (GameCenter::new_chtag), challenge/scvalve.h ---
  // Day 1 of the calendar, from 00:00 on the local wall clock.
  static constexpr std::chrono::sys_days fixed_date{std::chrono::year{2019} / std::chrono::March / 11};
  // The target's divisor: easier (1.65) until the player has finished more days than the calendar has.
  static inline float reset_challenge = 0;
  // The challenge tutorial: -1 none, 2 never prepared, 3 panel due, 4 panel shown, 5 entry confirmed.
  static inline int cht_taturial_step = -1;
  // The day's challenge record; read and change its working copy `mst`.
  chstore challengeStore;

  // The calendar day of a moment; day 1 is fixed_date.
  static int CalendarDay(std::int64_t unixSeconds);
  // The challenge file (x) and level (y) of a calendar day, walking max_challenge_days round.
  static engine::Vec2 CalendarLevel(int day);
  // The calendar day of the day record (of now, when its date does not read).
  int cht_getCurrentStoreDay() const;
  // The day record's calendar challenge; also recomputes reset_challenge.
  engine::Vec2 cht_getCurrentLevel() const;
  // Reads "cht_name" into challengeStore and plays its challenge (chapterNumber, levelNumber).
  void LoadChallengeData();
  void SaveChallengeData();
  // The milestone reached at this percentage of the target.
  static scvalve GetPointsScore(int percent);
  // The coins of milestone 1, 2 or 3; 0 for any other.
  static int GetPointsCoin(int index);
  // The whole percentage of the target a score reaches; 0 for a target of 0 or less.
  static int ChallengePercent(int points, int target);

  // --- daily challenge on the menu: behaviour challenge/challenge_menu.cpp; views
  // app/challenge/challenge_button_view.cpp, app/challenge/challenge_panel_view.cpp,
  // app/challenge/challenge_tutorial_view.cpp ---
  static constexpr int kChallengeFee = 30;
  static constexpr int kChallengeDayText = 3;  // the panel's extra text of the day's number
  // The menu's challenge button: buttonItem its press, eventHidden item 0 marks a new day's challenge,
  // eventShow item 0 one not won yet.
  ItemScript* challengeButton = nullptr;
  // The panel: textUI the day's points and target, mainTextUI the fee, mainTextV2UI the balance,
  // buttonItem2 the paid entry, extraButtonItem item 0 the free one, orginalUI the video entry,
  // warningUI the day not played yet, progressSliderUI the percent reached; for milestone i (0 to 2)
  // eventShow item i is open, eventHidden item i reached and extraTextUI item i its coins;
  // extraTextUI item kChallengeDayText the day's number; eventHidden item 5 the note of a day not played, item 6 the
  // tutorial hand on the entry.
  ItemScript* dailyChallenge_menu = nullptr;
  // The rows of the day's special words in the panel, made from these templates (engine::Templates):
  // a row is an ItemScript whose textUI shows its coins, eventShow item 0 marks it open, item 1 holds
  // its letter cells, and eventHidden item 0 marks it found; a cell is a Label.
  // The level screen has its own: its rows, one per special word of the level, are sp_allWordLines,
  // and sp_panel (hidden until the special-words button is tapped) holds sp_parent.
  engine::GameObject* sp_parent = nullptr;
  std::string sp_rowTemplate;
  std::string sp_cellTemplate;
  std::vector<ItemScript*> sp_allWordLines;
  engine::GameObject* sp_panel = nullptr;
  // The fee just taken, shown by the coins; its text is the amount.
  ItemScript* lessCoinsAlarm = nullptr;
  // The tutorial's panel; its eventHidden item 0 points at the challenge button.
  ItemScript* challengeTutorial = nullptr;
  // The panel's special-word rows are built once a menu visit.
  bool sp_lastopen = false;
  // The menu has made the day's record ready: only then do the panel and its entries open.
  bool challengeDayReady = false;
  engine::ClipRef reduceCoinsAudio = GameSounds::CoinsSpent();

  engine::Routine Menu_SetupDailyChallenge();
  void Menu_OpenDailyChallenge();
  void Menu_StartDailyChallenge();
  void StartChallengeFast();
  void StartChallengeTutorial();
  engine::Routine GoToChallengeTutorial();
  void GoToChallengeMenu();
  // The video entry: offers a video, and a watched one enters the challenge free.
  void FreeReplayChallenge();
  engine::Routine VideoReplayChallenge();
  enum class ChallengeEntry { Paid, Free, Video };
  void EnterChallenge(ChallengeEntry entry);
  void ChallengeSpecialRows();
  // One row per word under sp_parent, a word whose flag is set written out.
  void BuildSpecialRows(const std::vector<std::string>& words, const std::vector<bool>& found);
  void WriteSpecialRow(int id, const std::string& word);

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
