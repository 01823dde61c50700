/*
 * Joins the parts of a game screen and drives them each frame. Each part gets references to the
 * parts and flags it works with, and callbacks for the rest, so a call from the hints to the
 * challenge, for example, passes through a lambda set here. Hooks that belong to the whole process
 * reach the screen through the static Core, which Awake sets and OnDestroy clears. Several parts
 * write the same flags, above all openHiddenBookPanel and completedLevelNow, and Update and the
 * back key act on them.
 */
#include "level/game_manager.h"

#include <string>
#include <utility>

#include "core/game_center.h"
#include "core/game_connect.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "startup/remote_settings.h"
#include "startup/services.h"

// Members are built in the order the class declares them, whatever the order of this list. A
// reference or lambda may therefore name a part that is built later, so a part's constructor has
// to store what it is given and must not read or call through it. The lambdas capture this and
// look up the other parts when they run.
GameManager::GameManager()
    : spelledWordCheck(*this, inPlay, answerGrid, soundBoard, coins, completion,
                       {.mainWriteText = letterCircle.mainWriteText,
                        .circleWordParent = letterCircle.circleWordParent,
                        .completedLevelNow = letterCircle.completedLevelNow,
                        .checkSpelledWord = letterCircle.checkSpelledWord,
                        .hiddenWordCompleted = hiddenWordCompleted,
                        .specialWordFound = [this](int id) { StartCoroutine(challengePlay.SpecialWordUpdate(id)); },
                        .challengeRowFound =
                            [this](int row) {
                              // The panel is optional on a screen, hence the check; the points are
                              // added with or without it.
                              if (challengePlay.mainAnswerChallengeHelpPanel)
                                challengePlay.mainAnswerChallengeHelpPanel->gameObject().SetActive(false);
                              challengePlay.AddPoints(row);
                            },
                        .checkingHiddenWords = [this](const std::string& w) { return wordBook.CheckingHiddenWords(w); },
                        .getUsingHiddenWords = [this](const std::string& w) { return wordBook.GetUsingHiddenWords(w); },
                        .addHiddenWord =
                            [this](const std::string& w) {
                              wordBook.SaveHiddenWords();
                              wordBook.HiddenWordsUpdate(w, 0);
                            },
                        .wrongWord = [this] { StartCoroutine(giftLetters.WrongWordCounter()); }}),
      hintDiscount(*this, {.hintOffer = hints.hintOffer, .hintCoins = [this] { return hints.hintCoins(); }}),
      completion(inPlay, answerGrid, soundBoard, chapterMenu, levelAds,
                 {.chapterWords = chapterWords,
                  .mainLevelNumber = mainLevelNumber,
                  .loadJsonLevels = [] { return LoadJsonLevels(); },
                  .newLevelInWay = newLevelInWay,
                  .completedLevelNow = letterCircle.completedLevelNow,
                  .openHiddenBookPanel = openHiddenBookPanel,
                  .guessWordsKey = [](int chapter, int level) { return Hints::GuessWordsKey(chapter, level); },
                  .showChapterChest = [this] { dailyBonus.ShowChapterChest(); }}),
      chapterMenu(
          *this, levelAds, openHiddenBookPanel, [] { return LoadJsonLevels(); }, [this] { return StartTimer; }),
      answerGrid(inPlay),
      letterCircle(*this, inPlay, soundBoard),
      challengePlay(*this, inPlay, answerGrid, coins, soundBoard, challengeRecords.challengeStore,
                    ChallengePlayRecords(), ChallengePlayScreen()),
      challengeRecords(inPlay),
      specialWordRows(&GiftLetters::GetSpecialCoins),
      challengeMenu(*this, inPlay, challengeRecords, coins, soundBoard, specialWordRows, ChallengeMenuScreen()),
      coins(*this, [this](engine::SoundSource* source, Coins::Sound sound) {
        // Coins says only which of two sounds it wants, and the clips and their playing stay with
        // the sound board. A value other than Collect plays the adding sound.
        const auto& clip = sound == Coins::Sound::Collect ? soundBoard.collectCoinsAudio : soundBoard.addCoinsAudio;
        soundBoard.PlaySounds(source, clip, false);
      }),
      levelAds(
          *this, inPlay, coins, mainMenu, [] { return UnlockedFeatures(); },
          [this] { return completion.chapter_now; }),
      hints(*this, inPlay, answerGrid, letterCircle, soundBoard, coins, spelledWordCheck.wrong_counter),
      giftLetters(*this, inPlay, answerGrid, soundBoard, hints, spelledWordCheck.wrong_counter),
      wordBook(*this, inPlay, letterCircle, soundBoard, coins),
      dailyBonus(*this, coins, soundBoard,
                 {.lastChapter = [] { return LoadJsonLevels().lastCh; },
                  .fakeLevel = [this] { return inPlay.fakeLevel; },
                  .chapterNumber = [this] { return inPlay.chapterNumber; },
                  .previousLevels = [this] { return inPlay.previousLevels; },
                  .tutorialOpen = [this] { return OpenTutorial() >= 0; },
                  .lockedWindows = LockedWindows,
                  .openHiddenBookPanel = openHiddenBookPanel}) {
  // These hooks lead back the other way: hints and giftLetters hold references to answerGrid,
  // while answerGrid reaches them through functions and needs neither type.
  answerGrid.setupChallengeGrid = [this] { challengePlay.SetupChallengeGrid(); };
  answerGrid.displayGuessWords = [this] { hints.DisplayGuessWords(); };
  answerGrid.offerGiftWord = [this](int ar, int id) { giftLetters.OfferGiftWord(ar, id); };
  // Shared by the hints and the gift letters, since either can fill in the last word. Each call
  // starts a new routine, and completedLevelNow makes the surplus ones end early.
  const auto checkCompletedLevel = [this] { StartCoroutine(completion.CheckingCompletedLevel()); };
  hints.alarmMessage = [this](const std::string& text) { spelledWordCheck.AlarmMessage(text); };
  hints.checkCompletedLevel = checkCompletedLevel;
  hints.saveFoundRow = [this](int row) { spelledWordCheck.SaveNormalWords(row); };
  hints.challengeHint = [this](int row, bool completedRow) {
    // A challenge hint hides the help panel even when it opens a single letter; points come only
    // with a completed row.
    if (challengePlay.mainAnswerChallengeHelpPanel)
      challengePlay.mainAnswerChallengeHelpPanel->gameObject().SetActive(false);
    if (completedRow) challengePlay.AddPoints(row);
  };
  hints.showGiftLetters = [this] { StartCoroutine(giftLetters.DisplayGiftWords(-1, -1, false)); };
  // This is the highest running number reached. ChallengePlayScreen hands out allLv under the same
  // name, which falls back when an earlier level is replayed.
  hints.runningLevel = [] { return LoadJsonLevels().lalv; };
  hints.setupCompletedLevelVideo = [this] { levelAds.CompletedLevelVideoAdsReward(); };
  giftLetters.checkCompletedLevel = checkCompletedLevel;
  wordBook.bookOpened = [this](bool open) { openHiddenBookPanel = open; };
  // The flag is not the book's alone: the rating panel, the challenge and a screen change raise it
  // too, so the circle treats all of them as an open book.
  letterCircle.bookIsOpen = [this] { return openHiddenBookPanel; };
  letterCircle.challengeCircleLetters = [this](const std::string& letters) {
    // Reads roundTimerID at the time of the call, so the letters follow the round in play without
    // the circle knowing about rounds.
    return ChallengePlay::GetchallengeTimerWords(letters, challengePlay.roundTimerID);
  };
  letterCircle.challengeFirstHalf = [](const std::string& letters) {
    // The first half is asked for by the fixed round number 2, whatever round is in play;
    // challengeCircleBuilt below tests the same number before it announces the start of the first
    // half.
    return std::pair{ChallengePlay::GetchallengeTimerWords(letters, 2), ChallengePlay::GetchallengeTimerEndWords(letters, 2)};
  };
  letterCircle.challengeCircleBuilt = [this] {
    // With the challenge tutorial on screen the message waits for its button.
    if (challengePlay.roundTimerID == 2 && ChallengeRecords::cht_taturial_step <= 0) {
      challengePlay.ChallengeMessage("شروع نیمه اول");
      soundBoard.PlaySounds(soundBoard.GetAudioSource(), challengePlay.startChallengeAudio, false);
    }
  };
  // The buttons of core/ and the configuration's loads of startup/ reach whichever controller is the
  // screen's at the time.
  MessageScript::levelRespond = [](const std::string& message_id, int respond_id) {
    // The hooks are static and outlive the controller that set them. Looking Core up on each call,
    // instead of capturing this, keeps them from touching a destroyed screen; an answer that
    // arrives between two screens is dropped.
    if (Core) Core->MessageRespond(message_id, respond_id);
  };
  GameConnect::levelPlayVideoAds = [] {
    if (Core) Core->levelAds.PlayVideoAds();
  };
  GameConnect::levelCompletedVideoAds = [] {
    if (Core) Core->levelAds.OnCompletedLevelVideoAds();
  };
  // Lets the services ask first, because the two hooks below silently do nothing while no
  // controller is alive.
  GameServer::Services::levelOnScreen = [] { return Core != nullptr; };
  GameServer::Services::showUpdateButton = [](bool act) {
    if (Core && Core->updateButton) Core->updateButton->SetActive(act);
  };
  GameServer::Services::rewardGameUpdate = [](int reward, const std::string& title, const std::string& text,
                                              const std::string& event_name) {
    // Without a screen no coins are paid and nothing tells the caller so.
    if (Core) Core->coins.RewardGameUpdate(reward, title, text, event_name);
  };
}

ChallengePlay::Records GameManager::ChallengePlayRecords() {
  // Settings and static counters are handed over as functions, not values, so the challenge sees
  // the current replay rule, divisor and tutorial step at each call. A copy taken here, during
  // construction, would miss later changes. endTutorial writes -1, which also satisfies the
  // tutorial test in challengeCircleBuilt.
  return {
      .loadDay =
          [this] {
            challengeRecords.LoadChallengeData();
            challengeRecords.cht_getCurrentLevel();
          },
      .saveDay = [this] { challengeRecords.SaveChallengeData(); },
      .saveStats = [] { GameCenter::SaveChallengeTags(); },
      .targetDivisor = [] { return ChallengeRecords::reset_challenge; },
      .tutorialStep = [] { return ChallengeRecords::cht_taturial_step; },
      .endTutorial = [] { ChallengeRecords::cht_taturial_step = -1; },
      .milestone = [](int percent) { return ChallengeRecords::GetPointsScore(percent).id; },
      .milestoneCoins = [](int index) { return ChallengeRecords::GetPointsCoin(index); },
      .percentOf = [](int points, int target) { return ChallengeRecords::ChallengePercent(points, target); },
      .buildSpecialRows = [this](const std::vector<std::string>& words,
                                 const std::vector<bool>& found) { specialWordRows.BuildSpecialRows(words, found); },
      .writeSpecialRow = [this](int id, const std::string& word) { specialWordRows.WriteSpecialRow(id, word); },
      .specialWordsPanel = [this] { return specialWordRows.sp_panel; },
      .replayFee = [] { return ChallengeMenu::kChallengeFee; },
      .freeReplay = [] { return RemoteSettings::free_replay; },
  };
}

ChallengePlay::Screen GameManager::ChallengePlayScreen() {
  // The written return types of playChapter, specialsFound and specialWordAudio matter: without
  // them the lambdas would return copies. playChapter moves the challenge's chapter into
  // chapterWords, the same object Completion was given, so both see one chapter. closeWindows only
  // plays the closing sound, while closeAllWindows also clears openHiddenBookPanel and
  // LockedWindows. challengeTutorial checks the panel list's size and gives null when the screen
  // has no such panel.
  return {
      .runningLevel = [] { return LoadJsonLevels().allLv; },
      .playChapter = [this](chapterM chapter) -> const chapterM& { return chapterWords = std::move(chapter); },
      .goToMenu = [this] { GoToMenu(); },
      .specialsFound = [this]() -> std::vector<bool>& { return hiddenWordCompleted; },
      .showTitle =
          [this](const std::string& title) {
            if (levelNumberText) levelNumberText->SetText(title);
          },
      .hideWordBook =
          [this] {
            if (wordBook.hiddenWordsUI) wordBook.hiddenWordsUI->gameObject().SetActive(false);
          },
      .showAskFriends = [this] { engine::SetActive(askFriendsButton, true); },
      .setupFreeHint = [this] { hints.SetupFreeHint(); },
      .challengeTutorial =
          [this] { return kChallengeTutorial < tutorialsPanel.size() ? tutorialsPanel[kChallengeTutorial] : nullptr; },
      .panelOpen = [this](bool open) { openHiddenBookPanel = open; },
      .blockInput = [this](bool blocked) { engine::SetActive(chapterMenu.clickOff, blocked); },
      .closeWindows = [this] { CloseWindows(); },
      .closeAllWindows = [this] { CloseWindows(false); },
      .alarmMessage = [this](const std::string& text) { spelledWordCheck.AlarmMessage(text); },
      .hideAlarm =
          [this] {
            if (spelledWordCheck.alreadyWordAlarm) spelledWordCheck.alreadyWordAlarm->gameObject().SetActive(false);
          },
      .clearCircleSelection =
          [this] {
            // The slots and their count are cleared together; a count left behind would claim
            // cards that are no longer selected.
            letterCircle.circleWordSelect.fill(nullptr);
            letterCircle.circleSelectNumber = 0;
          },
      .rebuildCircle = [this] { return letterCircle.CircleWordBuilder(); },
      .endCircle =
          [this] {
            // Setting the flag makes Update stop the circle's input and the challenge timer; the
            // cards still selected are then released.
            letterCircle.completedLevelNow = true;
            letterCircle.UnselectToCards();
          },
      .spelledWord = [this] { return letterCircle.WriteWordRoot; },
      .specialCoins = [](int length) { return GiftLetters::GetSpecialCoins(length); },
      .specialWordAudio = [this]() -> const engine::ClipRef& { return wordBook.hiddenBookAudio; },
  };
}

ChallengeMenu::Screen GameManager::ChallengeMenuScreen() {
  // nextPage changes the screen at once, while nextPageRoutine hands back the routine for the
  // challenge menu to run itself, with its one-second wait before the fade. Both pass the same
  // nextLevelStart guard, which screenChanging exposes, so whichever comes first wins.
  return {
      .onMenu = [this] { return mainMenu; },
      .screenChanging = [this] { return chapterMenu.nextLevelStart; },
      .dailyBonusOpen =
          [this] {
            // Either sign is enough: the flag, or a panel that is visible. On a screen without the
            // panel the flag alone decides.
            return dailyBonus.openDailyBonus ||
                   (dailyBonus.dailyBonusPanel && dailyBonus.dailyBonusPanel->gameObject().activeSelf());
          },
      .chaptersDue = [] { return ChapterMenu::displayChapters; },
      .progress = [] { return LoadJsonLevels(); },
      .lockWindows = [this](bool locked) { LockedWindows = locked; },
      .panelOpen = [this](bool open) { openHiddenBookPanel = open; },
      .blockInput = [this] { engine::SetActive(chapterMenu.clickOff, true); },
      .nextPage = [this] { chapterMenu.NextPage(); },
      .nextPageRoutine = [this](bool fromMenu) { return chapterMenu.NextPage(fromMenu); },
      .previousPage = [this] { chapterMenu.PreviousPage(); },
  };
}

// Takes Core over even if an earlier controller still holds it; OnDestroy allows for that.
void GameManager::Awake() { Core = this; }

void GameManager::Start() {
  CreateScreen();
  FirstActivation();
}

void GameManager::OnDestroy() {
  // When the next screen's controller has already taken Core, the old one must leave it alone, or
  // the static hooks would lose the live screen.
  if (Core == this) Core = nullptr;
}

void GameManager::Update() {
  // Stands outside the condition below, so the offer keeps running on the menu and after a level
  // is solved.
  hintDiscount.HintOfferUpdate();
  // The menu has no circle to play. Once completedLevelNow is set, by the last word or by the
  // challenge's end, letter selection, its connecting effect and the challenge clock all stop
  // together.
  if (!mainMenu && !letterCircle.completedLevelNow) {
    letterCircle.UpdateCircleWordSelect();
    letterCircle.UpdateConnectWordEffect();
    challengePlay.ChallengeTimerUpdate();
  }
  // The back key waits while the circle is being built or rearranged.
  if (!letterCircle.rearrangeCircleWord && engine::Engine::current().input().backPressed()) EscapeManager();
}
