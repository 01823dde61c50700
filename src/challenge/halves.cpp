/*
 * Runs a challenge round on the level screen, from loading the day's level to starting the result
 * count. SetupChallengeLevel comes first, as the grid rules read the level it loads;
 * SetupChallengeGrid then yields the lengths and points from which ChallengeTimerSetup takes the
 * target. Found words go through AddPoints, which raises the score and sets a finish flag at the
 * target, and Cht_PointProsessUpdate acts on that flag once the bar has caught up. The first
 * target leads to StartLastStepChallenge and the second half; the second target, or
 * ChallengeTimeout, leads to ChallengeResultCount. roundTimerID, 2 and then 3, tells the halves
 * apart.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/game_center.h"
#include "framework/progress_bar.h"
#include "core/item_script.h"
#include "core/program.h"
#include "core/screen_text.h"
#include "level/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/slider.h"
#include "platform/engine/time.h"
#include "platform/engine/utf8.h"

namespace {

constexpr float kClockStartDelay = 1.5f;
constexpr float kBarRate = 60;  // percent a second
constexpr float kFullBar = 100;  // percent
constexpr float kHalfTimeDelay = 0.8f;
constexpr float kResultDelay = 2.f;
constexpr float kSecondHalfClockDelay = 2.f;
constexpr float kSecondHalfMessageDelay = 1.f;
constexpr float kTutorialMessageDelay = 0.6f;
// Counted from the start message, so the clock runs 0.6 + 0.55 = 1.15 s after the tutorial's
// button.
constexpr float kTutorialClockDelay = 0.55f;

void SetActive(ItemScript* item, bool act) {
  if (item) item->gameObject().SetActive(act);
}

std::string ScoreText(int score, int target) { return std::to_string(score) + "/" + std::to_string(target); }

}  // namespace

bool GameManager::SetupChallengeLevel() {
  inPlay.fakeLevel = LoadJsonLevels().allLv;
  LoadChallengeData();
  cht_getCurrentLevel();  // the target's divisor
  letterCircle.circleWordSelect.fill(nullptr);
  letterCircle.circleSelectNumber = 0;
  std::optional<chapterM> chapter = GameCenter::LoadChallengeChapter(inPlay.chapterNumber);
  // Levels count from 1, so level 1 is levels[0]; a stored number outside the chapter ends here,
  // before it is used as an index.
  if (!chapter || inPlay.levelNumber < 1 || inPlay.levelNumber > static_cast<int>(chapter->levels.size())) {
    spdlog::error("[Challenge] challenge {} level {} is not in the content: back to the menu", inPlay.chapterNumber,
                  inPlay.levelNumber);
    GoToMenu();
    return false;
  }
  chapterWords = std::move(*chapter);
  inPlay.levelRecord = chapterWords.levels[inPlay.levelNumber - 1];
  // The letter held back for the second half stays last; the order is this visit's only.
  inPlay.mainWordText = Program::RandomStringMain(GetchallengeTimerWords(inPlay.levelRecord.mainWordText, 2)) +
                        GetchallengeTimerEndWords(inPlay.levelRecord.mainWordText, 2);
  inPlay.wordCompleted.assign(inPlay.levelRecord.words.size(), false);
  // Sized once a day: the flags of the words found in an earlier round of the day stay.
  const int specials = static_cast<int>(inPlay.levelRecord.hiddenWord.size());
  if (static_cast<int>(challengeStore.mst.specials.size()) != specials) {
    challengeStore.SpecialSetup(specials);
    SaveChallengeData();
  }
  hiddenWordCompleted = challengeStore.mst.specials;
  if (levelNumberText) levelNumberText->SetText(ScreenText::Of("چالش روزانه"));
  if (wordBook.hiddenWordsUI) wordBook.hiddenWordsUI->gameObject().SetActive(false);
  return true;
}

void GameManager::SetupChallengeGrid() {
  const std::string circle = GetchallengeTimerWords(inPlay.mainWordText, roundTimerID);
  const std::vector<std::string>& words = inPlay.levelRecord.words;
  const int firstLength = words.empty() ? 0 : static_cast<int>(engine::utf8::Length(words.front()));
  // The first word's length can raise the minimum: with a start length of 3 and a first word of 4
  // letters it becomes 4. An empty word list leaves the record's value in force.
  answerGrid.minLenNumber =
      std::max(roundTimerID == 2 ? inPlay.levelRecord.startChallenge : inPlay.levelRecord.endChallenge, firstLength);
  answerGrid.maxLenNumber = static_cast<int>(engine::utf8::Length(circle));
  maxFindPoints_Orginal = 0;
  maxFindPoints = 0;
  for (std::size_t i = 0; i < answerGrid.allWordLines.size() && i < words.size(); ++i) {
    WordLineScript* line = answerGrid.allWordLines[i];
    if (!line) continue;
    line->gameObject().SetActive(false);
    const int length = static_cast<int>(engine::utf8::Length(words[i]));
    line->canChallengeDisaplay = false;
    if (length < answerGrid.minLenNumber) continue;
    // Counted before the spelling test: a first-half word that needs the held-back letter adds to
    // maxFindPoints_Orginal but not to maxFindPoints, and its row stays marked as not for display.
    // In the second half the two sums come out equal.
    maxFindPoints_Orginal += GetPointNumber(length);
    if (roundTimerID == 2 && !CanSpell(circle, words[i])) continue;
    line->canChallengeDisaplay = true;
    maxFindPoints += GetPointNumber(length);
  }
  // The day's full target is that of the second half's words, also for a round the clock ends in
  // the first half; the day record keeps it for the menu.
  chstore_m& day = challengeStore.mst;
  if (roundTimerID == 2) BuildSpecialRows(inPlay.levelRecord.hiddenWord, day.specials);
  // Whether or not this branch runs, GetMaxPointNumber_Ogrinal() equals day.max_points afterwards,
  // and ChallengeTimeout takes that target when the clock ends the round in this half. A stored
  // value that already matches saves a write.
  if (roundTimerID == 2 && !(day.max_points > 0 && day.max_points == GetMaxPointNumber_Ogrinal())) {
    maxFindPoints_Orginal = GetEndStepChallenge(inPlay.levelRecord.endChallenge);
    day.max_points = GetMaxPointNumber_Ogrinal();
    SaveChallengeData();
  }
  spdlog::info("Points Number: {} of {}, words of {} to {} letters", maxFindPoints, maxFindPoints_Orginal,
               answerGrid.minLenNumber, answerGrid.maxLenNumber);
}

int GameManager::GetEndStepChallenge(int minLength) const {
  int points = 0;
  for (const std::string& word : inPlay.levelRecord.words) {
    const int length = static_cast<int>(engine::utf8::Length(word));
    if (length >= minLength) points += GetPointNumber(length);
  }
  return points;
}

// For example, 300 points give a target of 180 with the divisor 1.65 and of 200 with 1.45. The
// floor is the worth of one word of the half's shortest length.
int GameManager::GetMaxPointNumber() const {
  return GetMaxPointNumber(maxFindPoints, reset_challenge, GetPointNumber(answerGrid.minLenNumber));
}

int GameManager::GetMaxPointNumber_Ogrinal() const {
  return GetMaxPointNumber(maxFindPoints_Orginal, reset_challenge, GetPointNumber(answerGrid.minLenNumber));
}

// Serves both halves. startOnceProcess and fixedChallengeTime make the second call keep the score
// and the clock, while the target is taken anew from the half's points, so SetupChallengeGrid must
// have run before it.
void GameManager::ChallengeTimerSetup() {
  SetActive(askFriendsButton, true);
  SetActive(specialWordsButton, true);
  RefreshSpecialWordsButton();
  SetActive(challengeWordsUI, true);
  hints.SetupFreeHint();
  if (challengeWordsUI) SetBarPercent(*challengeWordsUI, 0);
  if (!startOnceProcess) {
    startOnceProcess = true;
    currentChallengeValue = 0;
  }
  maxChallengeValue = GetMaxPointNumber();
  // The bar was just emptied. With no word there are no flying points to wait for, so this run
  // fills it straight up to the carried score: 40 percent for 200 of 500.
  StartCoroutine(Cht_PointProsessUpdate(currentChallengeValue, 0, {}));
  if (fixedChallengeTime) return;
  fixedChallengeTime = true;
  chal_time = std::make_unique<chtime>(kChallengeSeconds, false);
  // The clock shows its starting time and is then held until ContinuePause releases it, either
  // from the delayed call below or after the tutorial's button.
  Invoke([this] {
    if (!chal_time) return;
    chal_time->TextUpdate(challengeWordsUI ? challengeWordsUI->textUI : nullptr, false);
    chal_time->PauseTimer(true);
  }, 0);
  Invoke([this] {
    // A player new to the challenge reads how a round goes first; the clock waits for the panel's button.
    if (cht_taturial_step > 0 && kChallengeTutorial < tutorialsPanel.size() && tutorialsPanel[kChallengeTutorial]) {
      tutorialsPanel[kChallengeTutorial]->SetActive(true);
      openHiddenBookPanel = true;
      return;
    }
    ContinuePause();
  }, kClockStartDelay);
}

void GameManager::StartChallengeAfterTutorial() {
  // ChallengeTimerSetup holds the clock for the tutorial only while this is above 0, so later
  // rounds start without the panel.
  cht_taturial_step = -1;
  if (kChallengeTutorial < tutorialsPanel.size() && tutorialsPanel[kChallengeTutorial])
    tutorialsPanel[kChallengeTutorial]->SetActive(false);
  CloseWindows(false);
  Invoke([this] { ChallengeMessage("شروع نیمه اول"); }, kTutorialMessageDelay);
  Invoke([this] { ContinuePause(); }, kTutorialMessageDelay + kTutorialClockDelay);
}

void GameManager::ContinuePause() {
  if (chal_time) chal_time->PauseTimer(false);
}

void GameManager::ChallengeTimerUpdate() {
  // Once timeout is set, this return keeps later calls from starting ChallengeTimeout again.
  if (!chal_time || chal_time->timeout) return;
  chal_time->TextUpdate(challengeWordsUI ? challengeWordsUI->textUI : nullptr, false);
  if (chal_time->timeout) StartCoroutine(ChallengeTimeout());
}

void GameManager::ChallengeMessage(const std::string& text) { AlarmMessage(ScreenText::Of(text)); }

void GameManager::AddPoints(int wordID) {
  if (wordID < 0 || wordID >= static_cast<int>(answerGrid.allWordLines.size()) || !answerGrid.allWordLines[wordID])
    return;
  WordLineScript& line = *answerGrid.allWordLines[wordID];
  RowManager(wordID);
  const int old = currentChallengeValue;
  const int letters = static_cast<int>(engine::utf8::Length(line.mainWord));
  currentChallengeValue += GetPointNumber(letters);
  if (chal_time && !chal_time->timeout && currentChallengeValue >= maxChallengeValue && !finishAllStepChallenge &&
      !finishOneStepChallenge) {
    SetActive(clickOff, true);
    // Points above the target are dropped: at 170 of 180, a word worth 20 leaves 180. After the
    // first half this is also the score the second one starts from.
    currentChallengeValue = maxChallengeValue;
    if (roundTimerID == 2) {
      finishOneStepChallenge = true;
      openHiddenBookPanel = true;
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
  // Must come after the finish flags are set, because the routine reads them when the bar is done.
  // The letter count doubles as the number of points to fly.
  StartCoroutine(Cht_PointProsessUpdate(old, letters, line.totalWords));
}

void GameManager::RowManager(int currentWords) {
  if (currentWords >= 0 && currentWords < static_cast<int>(answerGrid.allWordLines.size()) &&
      answerGrid.allWordLines[currentWords])
    answerGrid.allWordLines[currentWords]->gameObject().SetActive(true);
  // The sixteenth row brings the count back to 8, so the next hiding comes eight words later.
  if (++counterRow < kRowsShownAtMost) return;
  counterRow -= kRowsHiddenAtOnce;
  std::vector<bool> shown;
  // A null row counts as not shown, so RowsToHide does not pick it and the loop below needs no
  // null test.
  for (const WordLineScript* line : answerGrid.allWordLines) shown.push_back(line && line->gameObject().activeSelf());
  for (int row : RowsToHide(shown, currentWords)) answerGrid.allWordLines[row]->gameObject().SetActive(false);
}

void GameManager::SetupHelpChallenge() {
  ItemScript* help = mainAnswerChallengeHelpPanel;
  if (!help) return;
  help->gameObject().SetActive(true);
  help->SetText(ScreenText::Format("کلمه های {} تا {} حرفی بساز و امتیاز بگیر!", answerGrid.minLenNumber,
                                   answerGrid.maxLenNumber));
  if (!help->eventHidden.empty()) SetActive(help->eventHidden.front(), true);
  // Marker i stands for length i + 2, so lengths 3 to 5 light markers 1 to 3. The range must
  // already be set by SetupChallengeGrid.
  for (int i = 0; i < static_cast<int>(help->eventShow.size()); ++i)
    SetActive(help->eventShow[i], i >= answerGrid.minLenNumber - 2 && i <= answerGrid.maxLenNumber - 2);
}

void GameManager::SetBarPercent(ItemScript& item, float percent) {
  if (auto* bar = item.progressSliderUI ? item.progressSliderUI->gameObject().GetComponent<Game::UI::ProgressBar>() : nullptr)
    bar->SetValue(percent, kFullBar);
}

// The slider's value is a fraction, 0.4 for 40 percent; without a slider the bar reads as empty.
float GameManager::BarPercent(const ItemScript& item) {
  return item.progressSliderUI ? item.progressSliderUI->value() * kFullBar : 0;
}

void GameManager::RefreshChallengeBar(float percent, int score) {
  if (!challengeWordsUI) return;
  SetBarPercent(*challengeWordsUI, percent);
  challengeWordsUI->SetMainText(ScoreText(score, maxChallengeValue));
}

engine::Routine GameManager::Cht_PointProsessUpdate(int oldpoint_number, int pointID,
                                                    std::vector<WordWriteText*> totalWords) {
  // One run at a time. A word found meanwhile gets no flight of its own, but its score is already
  // added, and the run in progress still sees its finish flag because it tests the flags right
  // after its loop.
  if (startPointProgress) co_return;
  startPointProgress = true;
  co_await engine::NextFrame{};
  // The bar fills once the word's first flying point lands; a word whose points cannot fly (no
  // idle point on this screen) fills it at once rather than never.
  startUpdateProgress = pointID < 1 || AddPointEffect(pointID, totalWords, 0.f) == 0;
  if (pointID >= 1) co_await engine::WaitSeconds{0.5f};
  (void)oldpoint_number;
  // Starts from what the bar shows now rather than from the old score, so progress left over from
  // a dropped call is made up here.
  float from = challengeWordsUI ? BarPercent(*challengeWordsUI) : 0;
  const float to = maxChallengeValue > 0 ? static_cast<float>(currentChallengeValue) / maxChallengeValue * 100.f : 0;
  // The clock running out ends the loop wherever the bar stands. The run that ChallengeTimeout
  // starts therefore skips it and goes straight to the finish below.
  while (!(chal_time && chal_time->timeout)) {
    if (startUpdateProgress) {
      // Going from 20 to 50 percent takes half a second. The score shown on the way is worked out
      // from the bar, and the last step writes the exact values.
      from += kBarRate * engine::Time::deltaTime;
      if (from >= to) {
        RefreshChallengeBar(to, currentChallengeValue);
        break;
      }
      RefreshChallengeBar(from, static_cast<int>(from / 100.f * maxChallengeValue));
    }
    co_await engine::NextFrame{};
  }

  if (finishOneStepChallenge) {
    soundBoard.PlaySounds(soundBoard.GetAudioSource(), soundBoard.skillSelectAudio, false);
    finishOneStepChallenge = false;
    openHiddenBookPanel = true;
    co_await engine::WaitSeconds{kHalfTimeDelay};
    // Opens the gate for StartLastStepChallenge, which does nothing before this point.
    restartCircleWords = true;
    // The half's message would sit over the panel's letter.
    if (alreadyWordAlarm) alreadyWordAlarm->gameObject().SetActive(false);
    if (lastChallengePanelUI) {
      // roundTimerID is still 2 here, which makes this the letter held back from the first half.
      lastChallengePanelUI->SetText(GetchallengeTimerEndWords(inPlay.mainWordText, roundTimerID));
      lastChallengePanelUI->gameObject().SetActive(true);
      lastChallengePanelUI->SetMainText(std::to_string(kHalfTimeSeconds));
    }
    if (chal_time) {
      chal_time->add_time += kHalfTimeSeconds;
      chal_time->TextUpdate(challengeWordsUI ? challengeWordsUI->textUI : nullptr, false);
    }
    SetActive(clickOff, false);
  }
  if (finishAllStepChallenge) {
    openHiddenBookPanel = false;
    letterCircle.completedLevelNow = true;
    letterCircle.UnselectToCards();
    openHiddenBookPanel = true;
    soundBoard.PlaySounds(soundBoard.GetAudioSource(), soundBoard.skillSelectAudio, false);
    co_await engine::WaitSeconds{kResultDelay};
    // The co_return below skips the reset at the routine's end, so the guard is released here;
    // left set, it would block later runs and keep ChallengeTimeout waiting.
    startPointProgress = false;
    StartCoroutine(ChallengeResultCount());
    co_return;
  }
  startPointProgress = false;
}

// Works only between the half-time panel and the second half: a repeated call finds roundTimerID
// at 3 and returns, so the grid is not rebuilt twice.
void GameManager::StartLastStepChallenge() {
  if (roundTimerID != 2 || !restartCircleWords) return;
  if (lastChallengePanelUI && lastChallengePanelUI->progressUI)
    lastChallengePanelUI->progressUI->gameObject().SetActive(true);
  SetActive(clickOff, true);
  // Changed before the circle and the grid are rebuilt, because SetupChallengeGrid picks the
  // letters and the shortest length by it.
  roundTimerID = 3;
  StartCoroutine(letterCircle.CircleWordBuilder());
  CloseWindows();
  SetActive(answerGrid.mainAnswerPanel, false);
  for (WordLineScript* line : answerGrid.allWordLines)
    if (line) line->gameObject().Destroy();
  // The destroyed rows must leave the list before GenerateWordsInRows builds new ones, or it would
  // keep pointers to them.
  answerGrid.allWordLines.clear();
  // Words found in the first half count as not found again.
  inPlay.wordCompleted.assign(inPlay.levelRecord.words.size(), false);
  answerGrid.wordCounterCompleted = 0;
  answerGrid.GenerateWordsInRows();
  counterRow = 0;
  // Follows the grid because the help line shows the new length range.
  SetupHelpChallenge();
  ChallengeTimerSetup();
  soundBoard.PlaySounds(soundBoard.GetAudioSource(), soundBoard.rearrangeAudio, false);
  SetActive(lastChallengePanelUI, false);
  restartCircleWords = false;
  challengeNewCard = true;
  openHiddenBookPanel = false;
  // The clock has been paused since AddPoints reached the first target. It moves again after 2 s,
  // one second behind the start message.
  Invoke([this] { ContinuePause(); }, kSecondHalfClockDelay);
  SetActive(clickOff, false);
  Invoke([this] { ChallengeMessage("شروع نیمه دوم"); }, kSecondHalfMessageDelay);
}

// Waits for a running Cht_PointProsessUpdate, whose guard would otherwise drop the run started at
// the end, so that the result would not come up. If the run waited for has just opened the
// half-time panel, the panel is hidden and the second half is given up.
engine::Routine GameManager::ChallengeTimeout() {
  openHiddenBookPanel = true;
  SetActive(clickOff, true);
  ChallengeMessage("زمان تمام شد!");
  while (startPointProgress) co_await engine::NextFrame{};
  finishOneStepChallenge = false;
  finishAllStepChallenge = true;
  SetActive(lastChallengePanelUI, false);
  // With the half at 3, StartLastStepChallenge refuses to start even if restartCircleWords was
  // already set.
  roundTimerID = 3;
  // A round ended by the clock is measured against the day's full target, not the first half's
  // own.
  maxChallengeValue = GetMaxPointNumber_Ogrinal();
  StartCoroutine(Cht_PointProsessUpdate(currentChallengeValue, 0, {}));
}
