/*
 * Runs a round of the daily challenge: two halves played against one clock, then a result panel
 * that pays coins for the milestones reached. SetupChallengeLevel loads the level,
 * SetupChallengeGrid picks the words that count, and ChallengeTimerSetup sets the target and
 * prepares the clock. AddPoints scores a found word and raises a finish flag when the target is
 * met; Cht_PointProsessUpdate moves the bar and then acts on that flag, opening half-time or the
 * result. ChallengeTimeout reaches the same result through the same routine. roundTimerID is
 * shared by these steps: 2 stands for the first half and 3 for the second.
 */
#include "challenge/challenge_play.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "assist/gift_letters.h"
#include "assist/hints.h"
#include "assist/word_book.h"
#include "audio/sound_board.h"
#include "board/answer_grid.h"
#include "board/letter_circle.h"
#include "board/level_in_play.h"
#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "challenge/bonus_word_rows.h"
#include "challenge/challenge_menu.h"
#include "challenge/challenge_records.h"
#include "core/chstore.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/program.h"
#include "core/screen_text.h"
#include "framework/progress_bar.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/random.h"
#include "platform/engine/slider.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/time.h"
#include "platform/engine/utf8.h"
#include "rewards/coins.h"
#include "startup/remote_settings.h"

namespace {

// Seconds between the set-up of the round and either the start of the clock or the tutorial panel.
constexpr float kClockStartDelay = 1.5f;
// At this rate a bar moving from 20 to 50 percent takes half a second.
constexpr float kBarRate = 60;  // percent a second
constexpr float kFullBar = 100;  // percent
constexpr float kHalfTimeDelay = 0.8f;
constexpr float kResultDelay = 2.f;
// Both delays count from the same moment in StartLastStepChallenge, so the message appears a
// second before the clock runs again.
constexpr float kSecondHalfClockDelay = 2.f;
constexpr float kSecondHalfMessageDelay = 1.f;
// The clock delay is added to the message delay, so the clock starts 1.15 seconds after the
// tutorial closes.
constexpr float kTutorialMessageDelay = 0.6f;
constexpr float kTutorialClockDelay = 0.55f;

// A null item is skipped, so callers can pass optional parts of a panel unchecked.
void SetActive(ItemScript* item, bool act) {
  if (item) item->gameObject().SetActive(act);
}

std::string ScoreText(int score, int target) { return std::to_string(score) + "/" + std::to_string(target); }

// Milestones take items 0 to 2 of the result panel's eventHidden; the item numbers below continue
// from 3 and must move if this count changes.
constexpr int kPlayMilestones = 3;
// The result panel's items after the milestones' paid marks.
constexpr int kResultButtons = 3;
constexpr int kVideoReplay = 4;
constexpr int kSpecialWordsLeft = 5;
constexpr int kBalance = 6;
// A full bar takes four seconds to count up on the result panel.
constexpr float kCountRate = 25;  // percent a second
// One flying point at most is launched on every fourth frame of the count.
constexpr int kFramesPerPoint = 4;
constexpr float kCountPointSpeed = 12;
constexpr float kCoinsDelay = 0.6f;
constexpr float kCoinsTextDelay = 0.6f;  // after the coins' flight starts
constexpr float kCoinsRight = 1.5f;      // world units
constexpr float kStepDelay = 0.5f;
constexpr float kButtonsDelay = 0.7f;

constexpr float kPointsSpacing = 1.f;    // world units between the flying points' starts
constexpr float kCoinsAboveButton = 3.f;  // world units

}  // namespace

// The callback given to flyingPoints sets startUpdateProgress, the flag that
// Cht_PointProsessUpdate waits for before it moves the bar.
ChallengePlay::ChallengePlay(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid,
                             LetterCircle& letterCircle, Hints& hints, WordBook& wordBook, Coins& coins,
                             SoundBoard& soundBoard, ChallengeRecords& records, BonusWordRows& rows, Screen screen)
    : flyingPoints(soundBoard, challengeWordsUI, [this] { startUpdateProgress = true; }),
      host_(host),
      inPlay_(inPlay),
      answerGrid_(answerGrid),
      letterCircle_(letterCircle),
      hints_(hints),
      wordBook_(wordBook),
      coins_(coins),
      soundBoard_(soundBoard),
      records_(records),
      rows_(rows),
      screen_(std::move(screen)) {}

// Returns false after sending the screen back to the menu when the chapter or the level cannot be
// found; the caller must then not go on to build the grid. levelNumber counts from 1.
bool ChallengePlay::SetupChallengeLevel() {
  inPlay_.fakeLevel = screen_.runningLevel();
  records_.LoadChallengeData();
  records_.cht_getCurrentLevel();  // for the target's divisor
  // Selection left from an earlier level is dropped, both the slots and their count, so the two
  // agree.
  letterCircle_.circleWordSelect.fill(nullptr);
  letterCircle_.circleSelectNumber = 0;
  std::optional<chapterM> chapter = GameCenter::LoadChallengeChapter(inPlay_.chapterNumber);
  if (!chapter || inPlay_.levelNumber < 1 || inPlay_.levelNumber > static_cast<int>(chapter->levels.size())) {
    spdlog::error("[Challenge] challenge {} level {} is not in the content: back to the menu", inPlay_.chapterNumber,
                  inPlay_.levelNumber);
    screen_.goToMenu();
    return false;
  }
  // The chapter is moved into the screen here, so only the returned reference may be read from
  // this point on.
  const chapterM& played = screen_.playChapter(std::move(*chapter));
  // Everything later reads this record: its words, hidden words and the shortest lengths for both
  // halves.
  inPlay_.levelRecord = played.levels[inPlay_.levelNumber - 1];
  // The letter held back for the second half stays last; the order is this visit's only.
  inPlay_.mainWordText = Program::RandomStringMain(GetchallengeTimerWords(inPlay_.levelRecord.mainWordText, 2)) +
                        GetchallengeTimerEndWords(inPlay_.levelRecord.mainWordText, 2);
  inPlay_.wordCompleted.assign(inPlay_.levelRecord.words.size(), false);
  // Sized once a day: the flags of the words found in an earlier round of the day stay.
  const int specials = static_cast<int>(inPlay_.levelRecord.hiddenWord.size());
  if (static_cast<int>(records_.challengeStore.mst.specials.size()) != specials) {
    records_.challengeStore.SpecialSetup(specials);
    records_.SaveChallengeData();
  }
  // The screen works on its own set of flags, filled from the day's record once the record has the
  // right size.
  screen_.specialsFound() = records_.challengeStore.mst.specials;
  screen_.showTitle(ScreenText::Of("چالش روزانه"));
  if (wordBook_.hiddenWordsUI) wordBook_.hiddenWordsUI->gameObject().SetActive(false);
  return true;
}

// Decides which words count in the current half and adds up their points. It must run after
// roundTimerID is set, and before GetMaxPointNumber, which reads the sums and the shortest length
// left here.
void ChallengePlay::SetupChallengeGrid() {
  const std::string circle = GetchallengeTimerWords(inPlay_.mainWordText, roundTimerID);
  const std::vector<std::string>& words = inPlay_.levelRecord.words;
  const int firstLength = words.empty() ? 0 : static_cast<int>(engine::utf8::Length(words.front()));
  // The shortest length comes from the level, a different field for each half, but is never below
  // the length of the first word in the list.
  answerGrid_.minLenNumber =
      std::max(roundTimerID == 2 ? inPlay_.levelRecord.startChallenge : inPlay_.levelRecord.endChallenge, firstLength);
  answerGrid_.maxLenNumber = static_cast<int>(engine::utf8::Length(circle));
  maxFindPoints_Orginal = 0;
  maxFindPoints = 0;
  // Row i belongs to word i, so the loop stops at the shorter of the two lists.
  for (std::size_t i = 0; i < answerGrid_.allWordLines.size() && i < words.size(); ++i) {
    WordLineScript* line = answerGrid_.allWordLines[i];
    if (!line) continue;
    // Rows start hidden; RowManager shows each one when its word is found.
    line->gameObject().SetActive(false);
    const int length = static_cast<int>(engine::utf8::Length(words[i]));
    line->canChallengeDisaplay = false;
    if (length < answerGrid_.minLenNumber) continue;
    // Added before the spelling test, so this sum also holds words that need the letter held back
    // in the first half, while maxFindPoints holds only words that can be made now.
    maxFindPoints_Orginal += GetPointNumber(length);
    if (roundTimerID == 2 && !CanSpell(circle, words[i])) continue;
    line->canChallengeDisaplay = true;
    maxFindPoints += GetPointNumber(length);
  }
  // The day's full target is that of the second half's words, also for a round the clock ends in
  // the first half; the day record keeps it for the menu.
  chstore_m& day = records_.challengeStore.mst;
  if (roundTimerID == 2) rows_.BuildSpecialRows(inPlay_.levelRecord.hiddenWord, day.specials);
  // When the stored target already equals the one this sum gives, nothing is recounted or saved.
  // Otherwise the sum is redone with the second half's shortest length and the new target is
  // stored.
  if (roundTimerID == 2 && !(day.max_points > 0 && day.max_points == GetMaxPointNumber_Ogrinal())) {
    maxFindPoints_Orginal = GetEndStepChallenge(inPlay_.levelRecord.endChallenge);
    day.max_points = GetMaxPointNumber_Ogrinal();
    records_.SaveChallengeData();
  }
  spdlog::info("Points Number: {} of {}, words of {} to {} letters", maxFindPoints, maxFindPoints_Orginal,
               answerGrid_.minLenNumber, answerGrid_.maxLenNumber);
}

// Adds the points of the level's words with at least minLength letters. With words of 3, 4 and 5
// letters and a minimum of 4, the result is 20 + 40 = 60.
int ChallengePlay::GetEndStepChallenge(int minLength) const {
  int points = 0;
  for (const std::string& word : inPlay_.levelRecord.words) {
    const int length = static_cast<int>(engine::utf8::Length(word));
    if (length >= minLength) points += GetPointNumber(length);
  }
  return points;
}

// Target of the current half, from the words that can be spelled with its letters; the shortest
// countable word sets the lower limit.
int ChallengePlay::GetMaxPointNumber() const {
  return GetMaxPointNumber(maxFindPoints, ChallengeRecords::reset_challenge, GetPointNumber(answerGrid_.minLenNumber));
}

// Target of the whole day, used for the day's record and when the clock runs out. It takes the
// same divisor as the half's target, so the two compare directly.
int ChallengePlay::GetMaxPointNumber_Ogrinal() const {
  return GetMaxPointNumber(maxFindPoints_Orginal, ChallengeRecords::reset_challenge, GetPointNumber(answerGrid_.minLenNumber));
}

// Called for each half. The score and the clock are set up only the first time, so both carry over
// into the second half, while the target and the bar are worked out again.
void ChallengePlay::ChallengeTimerSetup() {
  screen_.showAskFriends();
  SetActive(specialWordsButton, true);
  RefreshSpecialWordsButton();
  SetActive(challengeWordsUI, true);
  hints_.SetupFreeHint();
  if (challengeWordsUI) SetBarPercent(*challengeWordsUI, 0);
  // Only the first call clears the score; the second half continues from the points already won.
  if (!startOnceProcess) {
    startOnceProcess = true;
    currentChallengeValue = 0;
  }
  maxChallengeValue = GetMaxPointNumber();
  // With no letters to fly, this only moves the bar from zero to the share that the carried score
  // has of the new target.
  host_.StartCoroutine(Cht_PointProsessUpdate(currentChallengeValue, 0, {}));
  // The second half stops here and keeps its running clock object; StartLastStepChallenge lets it
  // go on after its own delay.
  if (fixedChallengeTime) return;
  fixedChallengeTime = true;
  chal_time = std::make_unique<chtime>(kChallengeSeconds, false);
  // Writes the full time once and then holds the clock, so the player sees it before it starts to
  // count.
  host_.Invoke([this] {
    if (!chal_time) return;
    chal_time->TextUpdate(challengeWordsUI ? challengeWordsUI->textUI : nullptr, false);
    chal_time->PauseTimer(true);
  }, 0);
  host_.Invoke([this] {
    // A player new to the challenge reads how a round goes first; the clock waits for the panel's button.
    engine::GameObject* tutorial = screen_.challengeTutorial();
    if (ChallengeRecords::cht_taturial_step > 0 && tutorial) {
      tutorial->SetActive(true);
      screen_.panelOpen(true);
      return;
    }
    ContinuePause();
  }, kClockStartDelay);
}

// Answers the tutorial panel's button. The step is set to -1 so that the check in
// ChallengeTimerSetup no longer opens the tutorial, and the clock that was left waiting is started
// here.
void ChallengePlay::StartChallengeAfterTutorial() {
  ChallengeRecords::cht_taturial_step = -1;
  if (engine::GameObject* tutorial = screen_.challengeTutorial()) tutorial->SetActive(false);
  screen_.closeAllWindows();
  host_.Invoke([this] { ChallengeMessage("شروع نیمه اول"); }, kTutorialMessageDelay);
  host_.Invoke([this] { ContinuePause(); }, kTutorialMessageDelay + kTutorialClockDelay);
}

void ChallengePlay::ContinuePause() {
  if (chal_time) chal_time->PauseTimer(false);
}

// The text update is what can turn timeout on. The check before it returns once that has happened,
// so ChallengeTimeout is started a single time.
void ChallengePlay::ChallengeTimerUpdate() {
  if (!chal_time || chal_time->timeout) return;
  chal_time->TextUpdate(challengeWordsUI ? challengeWordsUI->textUI : nullptr, false);
  if (chal_time->timeout) host_.StartCoroutine(ChallengeTimeout());
}

void ChallengePlay::ChallengeMessage(const std::string& text) { screen_.alarmMessage(ScreenText::Of(text)); }

// Scores the word in row wordID and ends the half when the target is met. An index outside the
// rows or an empty row does nothing.
void ChallengePlay::AddPoints(int wordID) {
  if (wordID < 0 || wordID >= static_cast<int>(answerGrid_.allWordLines.size()) || !answerGrid_.allWordLines[wordID])
    return;
  WordLineScript& line = *answerGrid_.allWordLines[wordID];
  RowManager(wordID);
  const int old = currentChallengeValue;
  const int letters = static_cast<int>(engine::utf8::Length(line.mainWord));
  currentChallengeValue += GetPointNumber(letters);
  // Neither flag may be up already, so a half ends once. After a timeout the points still count,
  // but the end of the round is left to ChallengeTimeout.
  if (chal_time && !chal_time->timeout && currentChallengeValue >= maxChallengeValue && !finishAllStepChallenge &&
      !finishOneStepChallenge) {
    screen_.blockInput(true);
    // Points beyond the target are dropped: with a target of 180 and a score of 170, a five-letter
    // word gives 210, which becomes 180.
    currentChallengeValue = maxChallengeValue;
    if (roundTimerID == 2) {
      finishOneStepChallenge = true;
      screen_.panelOpen(true);
      // Meeting the first target lengthens the round. The new time is shown before the clock stops
      // for half-time.
      chal_time->max_time += kFirstTargetBonusSeconds;
      chal_time->TextUpdate(challengeWordsUI ? challengeWordsUI->textUI : nullptr, false);
      chal_time->PauseTimer(true);
      ChallengeMessage("پایان نیمه اول");
    } else {
      finishAllStepChallenge = true;
      chal_time->PauseTimer(true);
      ChallengeMessage("چالش کامل شد!");
    }
  }
  // If the bar is still moving for an earlier word, this call ends at once; the running routine
  // then sees the finish flag raised above and carries out the end of the half.
  host_.StartCoroutine(Cht_PointProsessUpdate(old, letters, line.totalWords));
}

// Shows the found word's row and, once enough rows are open, hides a batch so that the list does
// not outgrow its place.
void ChallengePlay::RowManager(int currentWords) {
  if (currentWords >= 0 && currentWords < static_cast<int>(answerGrid_.allWordLines.size()) &&
      answerGrid_.allWordLines[currentWords])
    answerGrid_.allWordLines[currentWords]->gameObject().SetActive(true);
  if (++counterRow < kRowsShownAtMost) return;
  // The batch size is subtracted instead of clearing the counter, so it still stands for the rows
  // left open.
  counterRow -= kRowsHiddenAtOnce;
  std::vector<bool> shown;
  // A missing row counts as not shown, so the indices that RowsToHide returns always lead to an
  // existing row.
  for (const WordLineScript* line : answerGrid_.allWordLines) shown.push_back(line && line->gameObject().activeSelf());
  for (int row : RowsToHide(shown, currentWords)) answerGrid_.allWordLines[row]->gameObject().SetActive(false);
}

void ChallengePlay::SetupHelpChallenge() {
  ItemScript* help = mainAnswerChallengeHelpPanel;
  if (!help) return;
  help->gameObject().SetActive(true);
  help->SetText(ScreenText::Format("کلمه های {} تا {} حرفی بساز و امتیاز بگیر!", answerGrid_.minLenNumber,
                                   answerGrid_.maxLenNumber));
  if (!help->eventHidden.empty()) SetActive(help->eventHidden.front(), true);
  // Item i stands for words of i + 2 letters: with lengths 3 to 5, items 1 to 3 are shown and the
  // others hidden.
  for (int i = 0; i < static_cast<int>(help->eventShow.size()); ++i)
    SetActive(help->eventShow[i], i >= answerGrid_.minLenNumber - 2 && i <= answerGrid_.maxLenNumber - 2);
}

void ChallengePlay::SetBarPercent(ItemScript& item, float percent) {
  if (auto* bar = item.progressSliderUI ? item.progressSliderUI->gameObject().GetComponent<Game::UI::ProgressBar>() : nullptr)
    bar->SetValue(percent, kFullBar);
}

// The slider holds a fraction, which is turned into percent to match SetBarPercent; a missing
// slider reads as 0.
float ChallengePlay::BarPercent(const ItemScript& item) {
  return item.progressSliderUI ? item.progressSliderUI->value() * kFullBar : 0;
}

void ChallengePlay::RefreshChallengeBar(float percent, int score) {
  if (!challengeWordsUI) return;
  SetBarPercent(*challengeWordsUI, percent);
  challengeWordsUI->SetMainText(ScoreText(score, maxChallengeValue));
}

// Moves the bar to the current score, then opens half-time or the result if a finish flag is up.
// pointID is the number of letters in the word; 0 means that no points fly and the bar moves at
// once.
engine::Routine ChallengePlay::Cht_PointProsessUpdate(int oldpoint_number, int pointID,
                                                      std::vector<WordWriteText*> totalWords) {
  // One run at a time. The flag is cleared on both ways out below, and ChallengeTimeout waits on
  // it.
  if (startPointProgress) co_return;
  startPointProgress = true;
  co_await engine::NextFrame{};
  // The bar fills once the word's first flying point lands; a word whose points cannot fly (no
  // idle point on this screen) fills it at once rather than never.
  startUpdateProgress = pointID < 1 || flyingPoints.AddPointEffect(pointID, totalWords, 0.f) == 0;
  if (pointID >= 1) co_await engine::WaitSeconds{0.5f};
  (void)oldpoint_number;
  float from = challengeWordsUI ? BarPercent(*challengeWordsUI) : 0;
  // Taken after the wait, so points from a word found in the meantime are included. A target of 0
  // gives an empty bar rather than a division by zero.
  const float to = maxChallengeValue > 0 ? static_cast<float>(currentChallengeValue) / maxChallengeValue * 100.f : 0;
  // A timeout ends the movement, which lets ChallengeTimeout stop waiting and start its own run.
  while (!(chal_time && chal_time->timeout)) {
    if (startUpdateProgress) {
      from += kBarRate * engine::Time::deltaTime;
      // Also true when the bar is already past its goal; it then jumps straight to the exact share
      // and score.
      if (from >= to) {
        RefreshChallengeBar(to, currentChallengeValue);
        break;
      }
      RefreshChallengeBar(from, static_cast<int>(from / 100.f * maxChallengeValue));
    }
    co_await engine::NextFrame{};
  }

  // Checked only after the bar has arrived, so the player sees it full before half-time opens.
  if (finishOneStepChallenge) {
    soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), soundBoard_.skillSelectAudio, false);
    finishOneStepChallenge = false;
    screen_.panelOpen(true);
    co_await engine::WaitSeconds{kHalfTimeDelay};
    // Permits StartLastStepChallenge, which does nothing until half-time has been reached.
    restartCircleWords = true;
    // The half's message would sit over the panel's letter.
    screen_.hideAlarm();
    if (lastChallengePanelUI) {
      // Shows the letter held back so far: for a circle of "abcde" in the first half it is "e".
      lastChallengePanelUI->SetText(GetchallengeTimerEndWords(inPlay_.mainWordText, roundTimerID));
      lastChallengePanelUI->gameObject().SetActive(true);
      lastChallengePanelUI->SetMainText(std::to_string(kHalfTimeSeconds));
    }
    if (chal_time) {
      chal_time->add_time += kHalfTimeSeconds;
      chal_time->TextUpdate(challengeWordsUI ? challengeWordsUI->textUI : nullptr, false);
    }
    screen_.blockInput(false);
  }
  if (finishAllStepChallenge) {
    screen_.panelOpen(false);
    letterCircle_.completedLevelNow = true;
    letterCircle_.UnselectToCards();
    screen_.panelOpen(true);
    soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), soundBoard_.skillSelectAudio, false);
    co_await engine::WaitSeconds{kResultDelay};
    // Released before the result starts, because the result counts on its own panel and this
    // routine is finished.
    startPointProgress = false;
    host_.StartCoroutine(ChallengeResultCount());
    co_return;
  }
  startPointProgress = false;
}

// Starts the second half from the half-time panel. The check accepts it once: roundTimerID becomes
// 3 and restartCircleWords is cleared, so a repeated press has no effect.
void ChallengePlay::StartLastStepChallenge() {
  if (roundTimerID != 2 || !restartCircleWords) return;
  if (lastChallengePanelUI && lastChallengePanelUI->progressUI)
    lastChallengePanelUI->progressUI->gameObject().SetActive(true);
  screen_.blockInput(true);
  // Changed before the circle and the grid are built anew, since the letters in use and the
  // shortest word length depend on it.
  roundTimerID = 3;
  host_.StartCoroutine(letterCircle_.CircleWordBuilder());
  screen_.closeWindows();
  SetActive(answerGrid_.mainAnswerPanel, false);
  // The old rows are destroyed before their list is emptied; the found flags and counter start
  // over with the new rows.
  for (WordLineScript* line : answerGrid_.allWordLines)
    if (line) line->gameObject().Destroy();
  answerGrid_.allWordLines.clear();
  inPlay_.wordCompleted.assign(inPlay_.levelRecord.words.size(), false);
  answerGrid_.wordCounterCompleted = 0;
  answerGrid_.GenerateWordsInRows();
  counterRow = 0;
  // Both calls follow the new grid: the help text reads its length limits, and the target reads
  // its shortest length and its sum of points.
  SetupHelpChallenge();
  ChallengeTimerSetup();
  soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), soundBoard_.rearrangeAudio, false);
  SetActive(lastChallengePanelUI, false);
  restartCircleWords = false;
  screen_.panelOpen(false);
  host_.Invoke([this] { ContinuePause(); }, kSecondHalfClockDelay);
  screen_.blockInput(false);
  host_.Invoke([this] { ChallengeMessage("شروع نیمه دوم"); }, kSecondHalfMessageDelay);
}

// Ends a round whose time is up, in either half, by setting the state of a finished second half
// and running the bar routine once more.
engine::Routine ChallengePlay::ChallengeTimeout() {
  screen_.panelOpen(true);
  screen_.blockInput(true);
  ChallengeMessage("زمان تمام شد!");
  while (startPointProgress) co_await engine::NextFrame{};
  // A pending half-time is cancelled, so the bar routine goes directly to the result.
  finishOneStepChallenge = false;
  finishAllStepChallenge = true;
  SetActive(lastChallengePanelUI, false);
  roundTimerID = 3;
  // The result is measured against the whole day's target, even when the clock stopped in the
  // first half with its smaller one.
  maxChallengeValue = GetMaxPointNumber_Ogrinal();
  host_.StartCoroutine(Cht_PointProsessUpdate(currentChallengeValue, 0, {}));
}

// Points double with each letter from 3 letters (10) to 8 (320). Any other length, shorter or
// longer, gives 5.
int ChallengePlay::GetPointNumber(int length) {
  switch (length) {
    case 3: return 10;
    case 4: return 20;
    case 5: return 40;
    case 6: return 80;
    case 7: return 160;
    case 8: return 320;
    default: return 5;
  }
}

// Divides the available points by the divisor and rounds down to a multiple of ten, but never
// below oneWord.
int ChallengePlay::GetMaxPointNumber(int points, float divisor, int oneWord) {
  // Single precision like the divisor; a divisor that was never set gives no target rather than
  // an infinite one.
  const float share = divisor > 0 ? static_cast<float>(points) / divisor / 10.f : 0.f;
  // For 470 points and a divisor of 2.5 the share is 18.8, cut to 18, so the target is 180.
  const int target = static_cast<int>(std::trunc(share)) * 10;
  // A half whose words sum to too few points would otherwise be won before its first word and
  // divide its bar by zero.
  return std::max(target, oneWord);
}

// The letters in use at a step: step 1 leaves out the last two, step 2 the last one, step 3 none.
// The text is decoded first so that whole letters are dropped, not bytes.
std::string ChallengePlay::GetchallengeTimerWords(const std::string& strT, int step) {
  const std::u32string letters = engine::utf8::Decode(strT);
  const std::size_t dropped = static_cast<std::size_t>(3 - std::clamp(step, 1, 3));
  // The number dropped is limited to the length, because an unsigned subtraction on a very short
  // text would wrap around.
  return engine::utf8::Encode(letters.substr(0, letters.size() - std::min(dropped, letters.size())));
}

// The rest of what GetchallengeTimerWords returns for the same step, so the two parts joined give
// the whole text: "abcd" and "e" for "abcde" at step 2.
std::string ChallengePlay::GetchallengeTimerEndWords(const std::string& strT, int step) {
  const std::u32string letters = engine::utf8::Decode(strT);
  const std::size_t kept = engine::utf8::Decode(GetchallengeTimerWords(strT, step)).size();
  return engine::utf8::Encode(letters.substr(kept));
}

// Each letter can be used once for each time it occurs in the circle: "abca" spells "aa", but
// "abc" does not.
bool ChallengePlay::CanSpell(const std::string& letters, const std::string& word) {
  std::u32string pool = engine::utf8::Decode(letters);
  for (char32_t c : engine::utf8::Decode(word)) {
    const auto at = pool.find(c);
    if (at == std::u32string::npos) return false;
    pool.erase(at, 1);
  }
  return true;
}

// Picks shown rows from the top of the list, not by when they were found, and leaves out the
// newest. With rows 0, 1 and 3 shown and 0 the newest, 1 comes first and then 3, up to the batch
// size.
std::vector<int> ChallengePlay::RowsToHide(const std::vector<bool>& shown, int newest) {
  std::vector<int> hide;
  for (int i = 0; i < static_cast<int>(shown.size()) && static_cast<int>(hide.size()) < kRowsHiddenAtOnce; ++i)
    if (shown[i] && i != newest) hide.push_back(i);
  return hide;
}

// Lets the player skip the count on the result panel: its loop reads this flag on each frame and
// jumps to the end.
void ChallengePlay::SetFastCompletedPoints() { fastCompletedPoints = true; }

// Adds a finished round to the day's best and to the statistics.
void ChallengePlay::SetTotalScore(int score) {
  chtag& stats = GameCenter::new_chtag;
  chstore_m& day = records_.challengeStore.mst;
  // Only the gain over the day's best is added: a best of 120 and a score of 180 add 60, a score
  // of 90 adds nothing. This has to come before the best is overwritten below.
  stats.score += std::max(0, score - day.points);
  if (day.points < score) {
    day.points = score;
    stats.day_score = score;
    records_.SaveChallengeData();
  }
  // The stored flag lets this counter go up once, until the flag is set back to 0.
  if (GameCenter::LoadGame("nday", 0) == 0) {
    GameCenter::SaveGame("nday", 1);
    ++stats.id;
  }
  GameCenter::SaveChallengeTags();
}

// Counts the score up on the result panel, gathers coins for milestones not yet paid, saves them
// together with the record, and then shows the ways on.
engine::Routine ChallengePlay::ChallengeResultCount() {
  ItemScript* panel = challengeCompletedPanel;
  if (!panel) co_return;
  const bool timedOut = chal_time && chal_time->timeout;
  // Copied now, so the whole count works with one score and one target.
  const int final = currentChallengeValue;
  const int target = maxChallengeValue;
  spdlog::info("[Challenge] result: {} of {}", final, target);
  panel->gameObject().SetActive(true);
  if (timedOut) {
    if (panel->warningUI) panel->warningUI->gameObject().SetActive(true);
  } else {
    soundBoard_.PlaySounds(panel->gameObject().GetComponent<engine::SoundSource>(), soundBoard_.victorySelectAudio,
                           false);
  }

  // What the day's best already paid counts as paid.
  bool paid[kPlayMilestones] = {};
  const int best = records_.challengeStore.mst.points;
  // Index of the highest milestone that the day's best had reached. Without a best it is -1, so
  // none is marked as paid.
  const int paidBefore = best > 0 ? ChallengeRecords::GetPointsScore(ChallengeRecords::ChallengePercent(best, target)).id : -1;
  const auto markPaid = [panel](int i) {
    // Items 0 and 1 of eventShow are the start and end of the flying points, so the open marks of
    // the milestones begin at item 2.
    SetActive(engine::ItemAt(panel->eventShow, i + 2), false);
    SetActive(engine::ItemAt(panel->eventHidden, i), true);
  };
  for (int i = 0; i < kPlayMilestones; ++i) {
    paid[i] = i <= paidBefore;
    if (paid[i]) markPaid(i);
    panel->SetExtraText(i, "+" + std::to_string(ChallengeRecords::GetPointsCoin(i + 1)));
  }
  screen_.blockInput(false);

  int coins = 0;
  // Can be called on every frame: paid[] makes each milestone count once. The coins are only added
  // up here and are credited after the count.
  const auto payUpTo = [&](int percent) {
    for (int i = 0; i <= ChallengeRecords::GetPointsScore(percent).id && i < kPlayMilestones; ++i) {
      if (paid[i]) continue;
      paid[i] = true;
      coins += ChallengeRecords::GetPointsCoin(i + 1);
      markPaid(i);
    }
  };
  const auto show = [&](float percent, int score) {
    SetBarPercent(*panel, percent);
    panel->SetText(std::to_string(score) + "/" + std::to_string(target));
    panel->SetExtraText(3, std::to_string(std::max(0, final - score)));
  };

  float from = 0;
  // Counted anew: the word that ended the round may have come while an earlier word's bar still moved,
  // whose routine then took the round to this count with that word's share of the target.
  float to = target > 0 ? static_cast<float>(final) / static_cast<float>(target) * 100.f : 0.f;
  float spread = engine::Random::Range(0.f, 30.f);
  int frame = 0;
  int point = 0;
  int launched = 0;
  // A score of 0 skips the loop, so no milestone is gathered.
  while (from < to) {
    if (fastCompletedPoints) {
      // Skipping still goes through payUpTo with the final percent, so the coins are the same as
      // after a full count.
      from = to = static_cast<float>(ChallengeRecords::ChallengePercent(final, target));
      payUpTo(static_cast<int>(from));
      spdlog::info("Out Coins: {}", coins);
      break;
    }
    from = std::min(to, from + kCountRate * engine::Time::deltaTime);
    show(from, static_cast<int>(from / 100.f * target));
    payUpTo(static_cast<int>(from));
    engine::GameObject* start = engine::ItemAt(panel->eventShow, 0);
    engine::GameObject* end = engine::ItemAt(panel->eventShow, 1);
    // More than one effect is needed because the line below divides by the count less one. No more
    // points are launched than were scored.
    if (++frame % kFramesPerPoint == 0 && flyingPoints.MaxPointsEffect() > 1 && start && end && launched < final) {
      // Goes round all the effects but the last: with six, the order is 1, 2, 3, 4, 0. One that
      // cannot be used now is passed over until a later turn.
      point = (point + 1) % (flyingPoints.MaxPointsEffect() - 1);
      if (!flyingPoints.CheckPointsEffect(point) && flyingPoints.pointsEffect[point]) {
        spread += 70;
        flyingPoints.PointUpdate(*flyingPoints.pointsEffect[point], start->WorldPosition(), *end, spread,
                                 kCountPointSpeed);
        ++launched;
      }
    }
    co_await engine::NextFrame{};
  }

  show(to, final);
  panel->SetExtraText(3, "0");
  SetActive(engine::ItemAt(panel->eventShow, 0), false);
  RefreshChallengeBar(to, final);
  chtag& stats = GameCenter::new_chtag;
  if (timedOut) {
    // The win and loss counters change in memory first; SetTotalScore saves them inside the
    // transaction below.
    ++stats.lost;
    ++stats.re_lost;
  } else {
    if (panel->orginalUI) panel->orginalUI->gameObject().SetActive(true);
    ++stats.win;
    ++stats.re_win;
  }
  // The milestones' coins, the day's best that marks them paid and the statistics land together: a
  // stop between them would pay the same milestones again.
  GameCenter::InOneTransaction([&] {
    if (coins > 0) {
      coins_.CreditCoins(coins);
      stats.reward += coins;
    }
    SetTotalScore(final);
  });
  spdlog::info("[Challenge] paid {} coins for the milestones", coins);
  // Set after the transaction, so whoever reads it finds the coins and the record already stored
  // while the panel is still finishing its display.
  challengeResultShown = true;
  if (coins > 0) {
    co_await engine::WaitSeconds{kCoinsDelay};
    engine::GameObject* origin = panel->mainTextUI ? &panel->mainTextUI->gameObject() : &panel->gameObject();
    host_.StartCoroutine(coins_.CoinsFlight(
        coins, origin->WorldPosition() + engine::Vec2{kCoinsRight * Coins::worldUnit, 0}, {1.45f, 1.45f}, true));
    co_await engine::WaitSeconds{kCoinsTextDelay};
    panel->SetMainText("+" + std::to_string(coins));
    if (panel->mainTextUI) panel->mainTextUI->gameObject().SetActive(true);
  }
  co_await engine::WaitSeconds{kStepDelay};
  const std::vector<bool>& specials = records_.challengeStore.mst.specials;
  // One unfound word is enough to show the reminder of special words left.
  const bool specialsLeft = std::find(specials.begin(), specials.end(), false) != specials.end();
  SetActive(engine::ItemAt(panel->eventHidden, kSpecialWordsLeft), specialsLeft);
  co_await engine::WaitSeconds{kStepDelay};
  panel->SetExtraText(4, std::to_string(GameCenter::w_coins()));
  SetActive(engine::ItemAt(panel->eventHidden, kBalance), true);
  co_await engine::WaitSeconds{kButtonsDelay};
  // The count is over: the way on, with the fee of a replay and its free and video forms.
  screen_.blockInput(false);
  for (engine::Button* skip : panel->extraButtonItem)
    if (skip) skip->gameObject().SetActive(false);
  SetActive(engine::ItemAt(panel->eventHidden, kResultButtons), true);
  // A video is offered only when a replay costs coins; with free replay on, it would have no use.
  SetActive(engine::ItemAt(panel->eventHidden, kVideoReplay), GameCenter::VideoFullAccess() && !RemoteSettings::free_replay);
  // A price beside its coin, as on the menu's panel: a leading minus lands on the wrong side in a
  // right-to-left line.
  panel->SetMainText2(std::to_string(ChallengeMenu::kChallengeFee));
  // Exactly one of these two buttons is shown, the paid replay or the free one.
  if (panel->buttonItem) panel->buttonItem->gameObject().SetActive(!RemoteSettings::free_replay);
  if (panel->buttonItem2) panel->buttonItem2->gameObject().SetActive(RemoteSettings::free_replay);
}

// Shows how many special words are still hidden. It counts the screen's flags, while
// SpecialWordUpdate sets the day record's, so the screen's flag must already be set for the number
// to drop.
void ChallengePlay::RefreshSpecialWordsButton() {
  if (!specialWordsButton) return;
  const std::vector<bool>& found = screen_.specialsFound();
  const auto hidden = std::count(found.begin(), found.end(), false);
  specialWordsButton->SetText(std::to_string(hidden));
}

void ChallengePlay::ShowSpecialWords(bool show) {
  if (engine::GameObject* panel = rows_.sp_panel) panel->SetActive(show);
}

// Rewards a special word just found, by its index in the level's hidden words. Call it once for
// each find, since the coins are credited without a look at the flag.
engine::Routine ChallengePlay::SpecialWordUpdate(int id) {
  if (id < 0 || id >= static_cast<int>(inPlay_.levelRecord.hiddenWord.size())) co_return;
  const std::string word = inPlay_.levelRecord.hiddenWord[id];
  const int n = static_cast<int>(engine::utf8::Length(word));
  const int coins = GiftLetters::GetSpecialCoins(n);
  soundBoard_.PlaySounds(
      coins_.coinsNumberText ? coins_.coinsNumberText->gameObject().GetComponent<engine::SoundSource>() : nullptr,
      wordBook_.hiddenBookAudio, false);
  // The word's flag and its coins land together: a stop between them would pay it twice or never.
  GameCenter::InOneTransaction([&] {
    coins_.CreditCoins(coins);
    if (id < static_cast<int>(records_.challengeStore.mst.specials.size())) records_.challengeStore.mst.specials[id] = true;
    records_.SaveChallengeData();
    ++GameCenter::new_chtag.special;
    GameCenter::SaveChallengeTags();
  });
  rows_.WriteSpecialRow(id, word);
  RefreshSpecialWordsButton();
  co_await engine::NextFrame{};

  const engine::GameObject* spelled = letterCircle_.WriteWordRoot;
  const engine::Vec2 origin = spelled ? spelled->WorldPosition() : engine::Vec2{};
  std::vector<engine::Vec2> from;
  // Points start side by side around the spelled word, offset from its second letter: three
  // letters start at -1, 0 and 1, four at -1 to 2.
  for (int i = 0; i < n; ++i) from.push_back(origin + engine::Vec2{(i - 1) * kPointsSpacing * Coins::worldUnit, 0});
  if (specialWordsButton) flyingPoints.AddPointEffect(n, from, specialWordsButton->gameObject(), 0.f);
  // The coins start just below the special-words button, or below the spelled word if the screen
  // has no such button.
  const engine::Vec2 button = specialWordsButton ? specialWordsButton->gameObject().WorldPosition() : origin;
  host_.StartCoroutine(
      coins_.CoinsFlight(coins, button + engine::Vec2{0, -kCoinsAboveButton * Coins::worldUnit}, {1, 1}, false));
}

