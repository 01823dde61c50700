/*
 * Joins the subsystems of the menu and level screens into one controller and drives them. The
 * constructor hands each member references to the others and fills their callbacks, so that they
 * can reach each other without knowing this class's layout. Awake makes the controller current,
 * Start prepares the menu or the level, and Update polls the circle, the challenge clock and the
 * back key. Hooks kept outside the controller go through Core, which is null when no controller is
 * current.
 */
#include "screen/game_manager.h"

#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "core/game_connect.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "startup/services.h"
#include "startup/startup_game.h"

// Members are built in the order the header declares them, not in the order of this list. Several
// receive references to members declared later, such as levelStartUp with inPlay; such a reference
// may be stored during construction but not read through. Moving a declaration in the header
// therefore changes what is ready when.
GameManager::GameManager()
    : levelStartUp(*this, inPlay, answerGrid, letterCircle, chapterMenu, completion, challengeMenu, hints, wordBook,
                   dailyBonus, hintDiscount, {.mainMenu = mainMenu, .openHiddenBookPanel = openHiddenBookPanel}),
      spelledWordCheck(*this, inPlay, answerGrid, letterCircle, soundBoard, coins, wordBook, giftLetters, challengePlay,
                       completion, levelStartUp.hiddenWordCompleted),
      hints(*this, inPlay, answerGrid, letterCircle, soundBoard, coins, spelledWordCheck.wrong_counter),
      hintDiscount(*this, {.hintOffer = hints.hintOffer, .hintCoins = [this] { return hints.hintCoins(); }}),
      letterCircle(*this, inPlay, soundBoard),
      completion(inPlay, answerGrid, soundBoard, chapterMenu, levelAds, dailyBonus,
                 {.chapterWords = levelStartUp.chapterWords,
                  .completedLevelNow = letterCircle.completedLevelNow,
                  .openHiddenBookPanel = openHiddenBookPanel}),
      chapterMenu(*this, levelAds, openHiddenBookPanel, levelStartUp.StartTimer),
      answerGrid(inPlay),
      challengePlay(*this, inPlay, answerGrid, letterCircle, hints, wordBook, coins, soundBoard, challengeRecords,
                    bonusWordRows, ChallengePlayScreen()),
      challengeRecords(inPlay),
      bonusWordRows(&GiftLetters::GetSpecialCoins),
      challengeMenu(*this, inPlay, challengeRecords, coins, soundBoard, bonusWordRows, dailyBonus,
                    ChallengeMenuScreen()),
      coins(*this, [this](engine::SoundSource* source, Coins::Sound sound) {
        // Collect gets its own clip and any other value the adding one. The clip is looked up at
        // each call, so it is whatever the sound board holds at that moment.
        const auto& clip = sound == Coins::Sound::Collect ? soundBoard.collectCoinsAudio : soundBoard.addCoinsAudio;
        soundBoard.PlaySounds(source, clip, false);
      }),
      levelAds(*this, inPlay, coins, mainMenu, [this] { return completion.chapter_now; }),
      giftLetters(*this, inPlay, answerGrid, soundBoard, hints, spelledWordCheck.wrong_counter),
      wordBook(*this, inPlay, letterCircle, soundBoard, coins),
      dailyBonus(*this, coins, soundBoard,
                 {.lastChapter = [] { return LevelStartUp::LoadJsonLevels().lastCh; },
                  .fakeLevel = [this] { return inPlay.fakeLevel; },
                  .chapterNumber = [this] { return inPlay.chapterNumber; },
                  .previousLevels = [this] { return inPlay.previousLevels; },
                  .tutorialOpen = [this] { return levelStartUp.OpenTutorial() >= 0; },
                  .lockedWindows = LockedWindows,
                  .openHiddenBookPanel = openHiddenBookPanel}) {
  // The body runs once all members exist, so these closures can name any of them. They are stored
  // in members of this controller and capture this, so neither outlives the other.
  answerGrid.setupChallengeGrid = [this] { challengePlay.SetupChallengeGrid(); };
  answerGrid.displayGuessWords = [this] { hints.DisplayGuessWords(); };
  answerGrid.offerGiftWord = [this](int ar, int id) { giftLetters.OfferGiftWord(ar, id); };
  // Shared by the hints and the gift letters, so that a level finished through either goes through
  // the same completion routine, run as a coroutine of this controller.
  const auto checkCompletedLevel = [this] { StartCoroutine(completion.CheckingCompletedLevel()); };
  hints.alarmMessage = [this](const std::string& text) { spelledWordCheck.AlarmMessage(text); };
  hints.checkCompletedLevel = checkCompletedLevel;
  hints.saveFoundRow = [this](int row) { spelledWordCheck.SaveNormalWords(row); };
  hints.challengeHint = [this](int row, bool completedRow) {
    // The help panel goes away on any challenge hint, while points are added only when the hint
    // completed its row.
    if (challengePlay.mainAnswerChallengeHelpPanel)
      challengePlay.mainAnswerChallengeHelpPanel->gameObject().SetActive(false);
    if (completedRow) challengePlay.AddPoints(row);
  };
  hints.showGiftLetters = [this] { StartCoroutine(giftLetters.DisplayGiftWords(-1, -1, false)); };
  hints.runningLevel = [] { return LevelStartUp::LoadJsonLevels().lalv; };
  hints.setupCompletedLevelVideo = [this] { levelAds.CompletedLevelVideoAdsReward(); };
  giftLetters.checkCompletedLevel = checkCompletedLevel;
  wordBook.bookOpened = [this](bool open) { openHiddenBookPanel = open; };
  letterCircle.bookIsOpen = [this] { return openHiddenBookPanel; };
  // Takes the round at the time of the call, so the same hook serves whichever round is running.
  letterCircle.challengeCircleLetters = [this](const std::string& letters) {
    return ChallengePlay::GetchallengeTimerWords(letters, challengePlay.roundTimerID);
  };
  letterCircle.challengeFirstHalf = [](const std::string& letters) {
    // Fixed to round 2 whatever roundTimerID says: the first of the pair is what
    // challengeCircleLetters would give in round 2, the second that round's end words.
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
    // These hooks are static and capture nothing, so they stay callable after this controller is
    // gone. Each looks Core up when it is called and does nothing if it is null; a later
    // controller just sets the same hooks again.
    if (Core) Core->MessageRespond(message_id, respond_id);
  };
  GameConnect::levelPlayVideoAds = [] {
    if (Core) Core->levelAds.PlayVideoAds();
  };
  GameConnect::levelCompletedVideoAds = [] {
    if (Core) Core->levelAds.OnCompletedLevelVideoAds();
  };
  // Lets the start-up code ask whether a screen is there, since the two hooks below silently drop
  // their call without one.
  GameServer::Services::levelOnScreen = [] { return Core != nullptr; };
  GameServer::Services::showUpdateButton = [](bool act) {
    if (Core && Core->levelStartUp.updateButton) Core->levelStartUp.updateButton->SetActive(act);
  };
  GameServer::Services::rewardGameUpdate = [](int reward, const std::string& title, const std::string& text,
                                              const std::string& event_name) {
    if (Core) Core->coins.RewardGameUpdate(reward, title, text, event_name);
  };
}

// Called from the constructor's initialiser list, while the controller is half built and before
// the scene has given it its objects. It must therefore read no member itself: each closure looks
// its member up when it is called.
ChallengePlay::Screen GameManager::ChallengePlayScreen() {
  return {
      .runningLevel = [] { return LevelStartUp::LoadJsonLevels().allLv; },
      .playChapter = [this](chapterM chapter) -> const chapterM& {
        // The chapter is moved into the start-up's own field, the one the completion was also
        // given. The caller gets a reference to that field, so the next call changes what an older
        // reference shows.
        return levelStartUp.chapterWords = std::move(chapter);
      },
      .goToMenu = [this] { levelStartUp.GoToMenu(); },
      .specialsFound = [this]() -> std::vector<bool>& { return levelStartUp.hiddenWordCompleted; },
      .showTitle =
          [this](const std::string& title) {
            if (levelStartUp.levelNumberText) levelStartUp.levelNumberText->SetText(title);
          },
      .showAskFriends = [this] { engine::SetActive(levelStartUp.askFriendsButton, true); },
      .challengeTutorial =
          [this] {
            // Null when the panel list is too short to hold the challenge tutorial, so the caller
            // has to test the result.
            const std::vector<engine::GameObject*>& tutorials = levelStartUp.tutorialsPanel;
            return LevelStartUp::kChallengeTutorial < tutorials.size() ? tutorials[LevelStartUp::kChallengeTutorial]
                                                                       : nullptr;
          },
      .panelOpen = [this](bool open) { openHiddenBookPanel = open; },
      .blockInput = [this](bool blocked) { engine::SetActive(chapterMenu.clickOff, blocked); },
      .closeWindows = [this] { CloseWindows(); },
      .closeAllWindows = [this] { CloseWindows(false); },
      .alarmMessage = [this](const std::string& text) { spelledWordCheck.AlarmMessage(text); },
      .hideAlarm =
          [this] {
            if (spelledWordCheck.alreadyWordAlarm) spelledWordCheck.alreadyWordAlarm->gameObject().SetActive(false);
          },
  };
}

// Closures for the same reason as in ChallengePlayScreen. onMenu shows why: the scene sets
// mainMenu after construction, so a value copied here would still be the default true on a level
// screen.
ChallengeMenu::Screen GameManager::ChallengeMenuScreen() {
  return {
      .onMenu = [this] { return mainMenu; },
      .screenChanging = [this] { return chapterMenu.nextLevelStart; },
      .chaptersDue = [] { return ChapterMenu::displayChapters; },
      .progress = [] { return LevelStartUp::LoadJsonLevels(); },
      .lockWindows = [this](bool locked) { LockedWindows = locked; },
      .panelOpen = [this](bool open) { openHiddenBookPanel = open; },
      .blockInput = [this] { engine::SetActive(chapterMenu.clickOff, true); },
      .nextPage = [this] { chapterMenu.NextPage(); },
      .nextPageRoutine = [this](bool fromMenu) { return chapterMenu.NextPage(fromMenu); },
      .previousPage = [this] { chapterMenu.PreviousPage(); },
  };
}

// Settles the feature and decryption flags first, because both the menu and the level branch run
// with them, then prepares one of the two, and ends with sound, version text and ads, which both
// screens need.
void GameManager::CreateScreen() {
  levelStartUp.GetUnlockedFeature = LevelStartUp::UnlockedFeatures();
  // Reads the flag through Core at each call, so the answer is false while no controller is
  // current.
  GameCenter::unlockedFeature = [] { return Core && Core->levelStartUp.GetUnlockedFeature; };
  GameCenter::passLock = GameCenter::MyPassLock();
  GameCenter::LoadChallengeTags();
  // Clearing the start-up's flag matters as well as GameCenter's: the menu branch copies the first
  // over the second, and would otherwise switch decryption on again.
  if (!levelStartUp.GetUnlockedFeature) {
    levelStartUp.tryDecrypt = false;
    GameCenter::tryDecrypt = false;
  }
  // Awake has already set this. Setting it again makes the controller whose screen was created
  // last the current one.
  Core = this;
  if (StartupGame::Core) StartupGame::Core->FadePage(false);
  coins.CoinsUpdate();

  // The menu also sets the length of the challenge calendar: 27 challenge files give 10 * 27 = 270
  // days, the same figure that is used when there is no StartupGame.
  if (mainMenu) {
    // A challenge lasts until the menu: never saved, so a stop in one comes back to ordinary play.
    GameCenter::challengeTimer = false;
    GameCenter::tryDecrypt = levelStartUp.tryDecrypt;
    // Ten levels a challenge file: the calendar plays every one of them before it starts again.
    ChallengeRecords::max_challenge_days =
        StartupGame::Core ? 10 * static_cast<int>(StartupGame::Core->assets.challenges.size()) : 270;
  } else if (levelStartUp.PlaysLevel()) {
    spdlog::info("GameCenter.challengeTimer: {}", GameCenter::challengeTimer);
    // Both kinds of level start in two steps. The second is scheduled with a delay of 0.375, and
    // only if the first returned true; a level whose set-up failed gets no timer or start-up.
    if (GameCenter::challengeTimer) {
      if (challengePlay.SetupChallengeLevel()) Invoke([this] { challengePlay.ChallengeTimerSetup(); }, 0.375f);
    } else {
      levelStartUp.LoadStartLevels();
      if (levelStartUp.SetupDataWords()) Invoke([this] { levelStartUp.StartupLevels(); }, 0.375f);
    }
  }

  // Also finds or creates the music player.
  soundBoard.LoadAudioStore();
  levelStartUp.SetLastVersion(levelStartUp.lastVersionText);
  levelAds.AdsAccess();
}

// Makes the hooks reach this controller before its screen is prepared. The rest waits for Start,
// because mainMenu may not be set yet.
void GameManager::Awake() { Core = this; }

void GameManager::Start() {
  CreateScreen();
  levelStartUp.FirstActivation();
}

// Clears Core only if it still names this controller. When the next screen's controller has
// already taken over, the late destruction of the old one must not disconnect it.
void GameManager::OnDestroy() {
  if (Core == this) Core = nullptr;
}

void GameManager::Update() {
  hintDiscount.HintOfferUpdate();
  // Once the level is completed, swiping and the challenge clock both stop, while the hint offer
  // above and the back key below go on.
  if (!mainMenu && !letterCircle.completedLevelNow) {
    letterCircle.UpdateCircleWordSelect();
    letterCircle.UpdateConnectWordEffect();
    challengePlay.ChallengeTimerUpdate();
  }
  // The back key waits while the circle is being built or rearranged.
  if (!letterCircle.rearrangeCircleWord && engine::Engine::current().input().backPressed()) EscapeManager();
}
