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
      challengeRecords(inPlay),
      specialWordRows(&GameManager::GetSpecialCoins),
      challengeMenu(*this, inPlay, challengeRecords, coins, soundBoard, specialWordRows, ChallengeMenuScreen()),
      coins(*this, [this](engine::SoundSource* source, Coins::Sound sound) {
        const auto& clip = sound == Coins::Sound::Collect ? soundBoard.collectCoinsAudio : soundBoard.addCoinsAudio;
        soundBoard.PlaySounds(source, clip, false);
      }) {
  answerGrid.setupChallengeGrid = [this] { SetupChallengeGrid(); };
  answerGrid.displayGuessWords = [this] { DisplayGuessWords(); };
  answerGrid.offerGiftWord = [this](int ar, int id) { OfferGiftWord(ar, id); };
  letterCircle.bookIsOpen = [this] { return openHiddenBookPanel; };
  letterCircle.challengeCircleLetters = [this](const std::string& letters) {
    return GetchallengeTimerWords(letters, roundTimerID);
  };
  letterCircle.challengeFirstHalf = [](const std::string& letters) {
    return std::pair{GetchallengeTimerWords(letters, 2), GetchallengeTimerEndWords(letters, 2)};
  };
  letterCircle.challengeCircleBuilt = [this] {
    // With the challenge tutorial on screen the message waits for its button.
    if (roundTimerID == 2 && ChallengeRecords::cht_taturial_step <= 0) {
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

ChallengeMenu::Screen GameManager::ChallengeMenuScreen() {
  return {
      .onMenu = [this] { return mainMenu; },
      .screenChanging = [this] { return nextLevelStart; },
      .dailyBonusOpen =
          [this] { return openDailyBonus || (dailyBonusPanel && dailyBonusPanel->gameObject().activeSelf()); },
      .chaptersDue = [] { return displayChapters; },
      .progress = [] { return LoadJsonLevels(); },
      .lockWindows = [this](bool locked) { LockedWindows = locked; },
      .panelOpen = [this](bool open) { openHiddenBookPanel = open; },
      .blockInput = [this] { engine::SetActive(clickOff, true); },
      .nextPage = [this] { NextPage(); },
      .nextPageRoutine = [this](bool fromMenu) { return NextPage(fromMenu); },
      .previousPage = [this] { PreviousPage(); },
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
