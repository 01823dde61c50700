#include "level/game_manager.h"

#include "core/item_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"

GameManager::GameManager()
    : answerGrid(inPlay),
      challengePlay(*this, inPlay, answerGrid, coins, soundBoard, challengeStore, ChallengePlayRecords(),
                    ChallengePlayScreen()),
      coins(*this, [this](engine::SoundSource* source, Coins::Sound sound) {
        const auto& clip = sound == Coins::Sound::Collect ? soundBoard.collectCoinsAudio : soundBoard.addCoinsAudio;
        soundBoard.PlaySounds(source, clip, false);
      }) {
  answerGrid.setupChallengeGrid = [this] { challengePlay.SetupChallengeGrid(); };
  answerGrid.displayGuessWords = [this] { DisplayGuessWords(); };
  answerGrid.offerGiftWord = [this](int ar, int id) { OfferGiftWord(ar, id); };
}

ChallengePlay::Records GameManager::ChallengePlayRecords() {
  return {
      .loadDay =
          [this] {
            LoadChallengeData();
            cht_getCurrentLevel();
          },
      .saveDay = [this] { SaveChallengeData(); },
      .saveStats = [] { SaveChallengeTags(); },
      .targetDivisor = [] { return reset_challenge; },
      .tutorialStep = [] { return cht_taturial_step; },
      .endTutorial = [] { cht_taturial_step = -1; },
      .milestone = [](int percent) { return GetPointsScore(percent).id; },
      .milestoneCoins = [](int index) { return GetPointsCoin(index); },
      .percentOf = [](int points, int target) { return ChallengePercent(points, target); },
      .buildSpecialRows = [this](const std::vector<std::string>& words,
                                 const std::vector<bool>& found) { BuildSpecialRows(words, found); },
      .writeSpecialRow = [this](int id, const std::string& word) { WriteSpecialRow(id, word); },
      .specialWordsPanel = [this] { return sp_panel; },
      .replayFee = [] { return kChallengeFee; },
      .freeReplay = [] { return free_replay; },
  };
}

ChallengePlay::Screen GameManager::ChallengePlayScreen() {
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
            if (hiddenWordsUI) hiddenWordsUI->gameObject().SetActive(false);
          },
      .showAskFriends = [this] { engine::SetActive(askFriendsButton, true); },
      .setupFreeHint = [this] { SetupFreeHint(); },
      .challengeTutorial =
          [this] { return kChallengeTutorial < tutorialsPanel.size() ? tutorialsPanel[kChallengeTutorial] : nullptr; },
      .panelOpen = [this](bool open) { openHiddenBookPanel = open; },
      .blockInput = [this](bool blocked) { engine::SetActive(clickOff, blocked); },
      .closeWindows = [this] { CloseWindows(); },
      .closeAllWindows = [this] { CloseWindows(false); },
      .alarmMessage = [this](const std::string& text) { AlarmMessage(text); },
      .hideAlarm =
          [this] {
            if (alreadyWordAlarm) alreadyWordAlarm->gameObject().SetActive(false);
          },
      .clearCircleSelection =
          [this] {
            circleWordSelect.fill(nullptr);
            circleSelectNumber = 0;
          },
      .rebuildCircle = [this] { return CircleWordBuilder(); },
      .endCircle =
          [this] {
            completedLevelNow = true;
            UnselectToCards();
          },
      .spelledWord = [this] { return WriteWordRoot; },
      .specialCoins = [](int length) { return GetSpecialCoins(length); },
      .specialWordAudio = [this]() -> const engine::ClipRef& { return hiddenBookAudio; },
  };
}

void GameManager::Awake() { Core = this; }

void GameManager::Start() {
  CreateScreen();
  FirstActivation();
}

void GameManager::OnDestroy() {
  if (Core == this) Core = nullptr;
}

void GameManager::Update() {
  HintOfferUpdate();
  if (!mainMenu && !completedLevelNow) {
    UpdateCircleWordSelect();
    UpdateConnectWordEffect();
    challengePlay.ChallengeTimerUpdate();
  }
  // The back key waits while the circle is being built or rearranged.
  if (!rearrangeCircleWord && engine::Engine::current().input().backPressed()) EscapeManager();
}
