#include "level/game_manager.h"

#include <string>
#include <utility>

#include "core/game_connect.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "startup/services.h"

GameManager::GameManager()
    : answerGrid(inPlay),
      letterCircle(*this, inPlay, soundBoard),
      coins(*this, [this](engine::SoundSource* source, Coins::Sound sound) {
        const auto& clip = sound == Coins::Sound::Collect ? soundBoard.collectCoinsAudio : soundBoard.addCoinsAudio;
        soundBoard.PlaySounds(source, clip, false);
      }),
      hints(*this, inPlay, answerGrid, letterCircle, soundBoard, coins, wrong_counter),
      giftLetters(*this, inPlay, answerGrid, soundBoard, hints, wrong_counter),
      wordBook(*this, inPlay, letterCircle, soundBoard, coins) {
  answerGrid.setupChallengeGrid = [this] { SetupChallengeGrid(); };
  answerGrid.displayGuessWords = [this] { hints.DisplayGuessWords(); };
  answerGrid.offerGiftWord = [this](int ar, int id) { giftLetters.OfferGiftWord(ar, id); };
  const auto checkCompletedLevel = [this] { StartCoroutine(CheckingCompletedLevel()); };
  hints.alarmMessage = [this](const std::string& text) { AlarmMessage(text); };
  hints.checkCompletedLevel = checkCompletedLevel;
  hints.saveFoundRow = [this](int row) { SaveNormalWords(row); };
  hints.challengeHint = [this](int row, bool completedRow) {
    if (mainAnswerChallengeHelpPanel) mainAnswerChallengeHelpPanel->gameObject().SetActive(false);
    if (completedRow) AddPoints(row);
  };
  hints.showGiftLetters = [this] { StartCoroutine(giftLetters.DisplayGiftWords(-1, -1, false)); };
  hints.runningLevel = [] { return LoadJsonLevels().lalv; };
  hints.setupCompletedLevelVideo = [this] { CompletedLevelVideoAdsReward(); };
  giftLetters.checkCompletedLevel = checkCompletedLevel;
  wordBook.bookOpened = [this](bool open) { openHiddenBookPanel = open; };
  letterCircle.bookIsOpen = [this] { return openHiddenBookPanel; };
  letterCircle.challengeCircleLetters = [this](const std::string& letters) {
    return GetchallengeTimerWords(letters, roundTimerID);
  };
  letterCircle.challengeFirstHalf = [](const std::string& letters) {
    return std::pair{GetchallengeTimerWords(letters, 2), GetchallengeTimerEndWords(letters, 2)};
  };
  letterCircle.challengeCircleBuilt = [this] {
    // With the challenge tutorial on screen the message waits for its button.
    if (roundTimerID == 2 && cht_taturial_step <= 0) {
      ChallengeMessage("شروع نیمه اول");
      soundBoard.PlaySounds(soundBoard.GetAudioSource(), startChallengeAudio, false);
    }
  };
  // The buttons of core/ and the configuration's loads of startup/ reach whichever controller is the
  // screen's at the time.
  MessageScript::levelRespond = [](const std::string& message_id, int respond_id) {
    if (Core) Core->MessageRespond(message_id, respond_id);
  };
  GameConnect::levelPlayVideoAds = [] {
    if (Core) Core->PlayVideoAds();
  };
  GameConnect::levelCompletedVideoAds = [] {
    if (Core) Core->OnCompletedLevelVideoAds();
  };
  GameServer::Services::levelOnScreen = [] { return Core != nullptr; };
  GameServer::Services::showUpdateButton = [](bool act) {
    if (Core && Core->updateButton) Core->updateButton->SetActive(act);
  };
  GameServer::Services::rewardGameUpdate = [](int reward, const std::string& title, const std::string& text,
                                              const std::string& event_name) {
    if (Core) Core->coins.RewardGameUpdate(reward, title, text, event_name);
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
  if (!mainMenu && !letterCircle.completedLevelNow) {
    letterCircle.UpdateCircleWordSelect();
    letterCircle.UpdateConnectWordEffect();
    ChallengeTimerUpdate();
  }
  // The back key waits while the circle is being built or rearranged.
  if (!letterCircle.rearrangeCircleWord && engine::Engine::current().input().backPressed()) EscapeManager();
}
