#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assist/gift_letters.h"
#include "assist/hints.h"
#include "assist/word_book.h"
#include "audio/game_sounds.h"
#include "audio/sound_board.h"
#include "board/answer_grid.h"
#include "board/letter_circle.h"
#include "board/level_in_play.h"
#include "challenge/chtime.h"
#include "challenge/scvalve.h"
#include "core/chapter_m.h"
#include "core/chstore.h"
#include "core/ch_str.h"
#include "core/store.h"
#include "core/word_ca.h"
#include "level/chp_n.h"
#include "platform/engine/component.h"
#include "platform/engine/shape_painter.h"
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

  // --- ads (level_ads.cpp) ---
  // Level changes since the last interstitial request; kept across scenes.
  static inline int BannerLevelCounter = 0;
  // Sets the ad manager's switches of the three ad kinds for this screen.
  void AdsAccess();
  // Counts a level change and asks for an interstitial when one is due.
  void ShowAds();
  void CompletedLevelVideoAdsReward();
  void OnCompletedLevelVideoAds();
  // Free coins for a watched video, from a menu or level button.
  void PlayVideoAds();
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


  // --- word check: behaviour level/word_check.cpp; view app/level/alarm_bubble_view.cpp ---
  // Wrong words in a row toward the gift-letter offer; -1 after a word that counts as right.
  int wrong_counter = 0;
  // The bubble above the circle that tells why a word was refused; its textUI holds the text.
  ItemScript* alreadyWordAlarm = nullptr;
  engine::CallId alarmHide = 0;

  // Makes the word check judge every swipe of this screen (fills checkSpelledWord).
  void SetupWordCheck();
  void WordCheck();
  void AlarmMessage(const std::string& text);
  // The challenge's special word `w` not found before: its index, now marked found; else -1.
  int FindSpecialWord(const std::string& w);
  void SaveNornmalWordsFinding(int id);
  void SaveNormalWords(int id);

  // --- hint discount offer: behaviour rewards/hint_offer.cpp; its panel beside the hint button is
  // built by app/assist/hint_buttons_view.cpp ---
  // The offer's end, Unix seconds.
  std::int64_t hOfferDate = 0;
  std::unique_ptr<chtime> hint_offer_Time;

  engine::Routine HintOfferSetup();
  void HintOfferUpdate();
  engine::Routine HintOffer_Timeout();

  // --- completion and progression: behaviour level/completion.cpp; views
  // app/level/completed_panel_view.cpp, app/level/rating_panel_view.cpp ---
  // The new-version prompt was shown in this process.
  static inline bool cancelUpdate = false;
  bool chapter_now = false;
  // A screen change is under way; the first request wins.
  bool nextLevelStart = false;
  bool nextLevelX = false;
  bool watingForRating = false;
  bool rateWaite = false;
  engine::GameObject* completedPanel = nullptr;
  // The level-complete video offer: coins for a watched video (level_ads.cpp).
  ItemScript* completedGameVideoAds = nullptr;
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
  bool GetChapterExist(int chNumber);
  void NextMainLevels();
  engine::Routine NextLevelAndShared();
  void NewLevelMessage();
  void NewUpdatePush();
  engine::Routine RateTheGame(bool rateBool);
  // The game's store page and its comment page; true when a page opened.
  bool OpenApp();
  bool OpenAppCounter();

  // --- chapter and level menu, screen changes: behaviour level/chapter_menu.cpp; view
  // app/level/chapter_list_view.cpp; the lists are level/chp_n.h, each button core/item_script.h ---
  chpN chapterManager;
  bool lastLoadedChapter = false;
  int currentChapterStop = -1;
  bool levelIsBuild = false;
  engine::GameObject* clickOff = nullptr;
  // Set on the level screen to open the chapter list when the menu comes up.
  static inline bool displayChapters = false;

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

  // --- the level in play: board/level_in_play.h ---
  LevelInPlay inPlay;

  // --- answer grid: board/answer_grid.h; view app/level/answer_grid_view.cpp ---
  AnswerGrid answerGrid;

  // --- letter circle and swipe: board/letter_circle.h; view app/level/letter_circle_view.cpp ---
  LetterCircle letterCircle;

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

  // --- hints: assist/hints.h; view app/assist/hint_buttons_view.cpp ---
  Hints hints;

  // --- gift letters: assist/gift_letters.h; the mark on each letter card is built by
  // app/level/answer_grid_view.cpp ---
  GiftLetters giftLetters;

  // --- extra words and the word book: assist/word_book.h; view app/assist/word_book_view.cpp ---
  WordBook wordBook;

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
