#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/game_sounds.h"
#include "challenge/flying_points.h"
#include "core/chapter_m.h"
#include "core/chtime.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"

namespace engine {
class GameObject;
}
class AnswerGrid;
class ChallengeRecords;
class Coins;
class Hints;
class ItemScript;
class LetterCircle;
class SoundBoard;
class BonusWordRows;
class WordBook;
class WordWriteText;
struct LevelInPlay;

// A round of the daily challenge on the level screen: the clock and its two halves, the score against
// the target, the help line, the half-time and result panels and the special words (views under
// app/challenge/). It needs the level in play, its grid and circle, the hints, the word book, the
// coins, the sound settings, the screen's component to run its routines on, the day's record and its
// special-word rows; what the level screen does for it comes through the Screen hooks.
class ChallengePlay {
 public:
  // What the play needs of the level screen.
  struct Screen {
    // The running level of the progress record.
    std::function<int()> runningLevel;
    // The challenge's chapter becomes the screen's; its kept copy.
    std::function<const chapterM&(chapterM chapter)> playChapter;
    std::function<void()> goToMenu;
    // The special words of the level found so far.
    std::function<std::vector<bool>&()> specialsFound;
    // The screen's title and the share button.
    std::function<void(const std::string& title)> showTitle;
    std::function<void()> showAskFriends;
    // The tutorial that holds the first half's clock, or null.
    std::function<engine::GameObject*()> challengeTutorial;
    // A panel covers the screen: the back key closes it first.
    std::function<void(bool open)> panelOpen;
    std::function<void(bool blocked)> blockInput;
    // The windows' close, and the same with the panel's mark down and the windows unlocked.
    std::function<void()> closeWindows;
    std::function<void()> closeAllWindows;
    // The word alarm's bubble: a message, and out of the way.
    std::function<void(const std::string& text)> alarmMessage;
    std::function<void()> hideAlarm;
  };

  ChallengePlay(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid, LetterCircle& letterCircle,
                Hints& hints, WordBook& wordBook, Coins& coins, SoundBoard& soundBoard, ChallengeRecords& records,
                BonusWordRows& rows, Screen screen);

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

  FlyingPoints flyingPoints;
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
  void StartLastStepChallenge();
  engine::Routine ChallengeTimeout();
  engine::Routine ChallengeResultCount();
  void SetFastCompletedPoints();
  // The day's best and the statistics after a round that scored `score`.
  void SetTotalScore(int score);
  void ContinuePause();
  // The in-level challenge tutorial's button: the first half's clock starts after its message.
  void StartChallengeAfterTutorial();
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

 private:
  engine::Component& host_;
  LevelInPlay& inPlay_;
  AnswerGrid& answerGrid_;
  LetterCircle& letterCircle_;
  Hints& hints_;
  WordBook& wordBook_;
  Coins& coins_;
  SoundBoard& soundBoard_;
  ChallengeRecords& records_;
  BonusWordRows& rows_;
  Screen screen_;
};
