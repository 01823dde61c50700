#include "level/game_manager.h"

#include "core/game_connect.h"
#include "core/message_script.h"
#include "platform/engine/engine.h"

GameManager::GameManager()
    : coins(*this, [this](engine::SoundSource* source, Coins::Sound sound) {
        const auto& clip = sound == Coins::Sound::Collect ? soundBoard.collectCoinsAudio : soundBoard.addCoinsAudio;
        soundBoard.PlaySounds(source, clip, false);
      }) {
  // The dialog and video buttons of core/ reach whichever controller is the screen's at the press.
  MessageScript::levelRespond = [](const std::string& message_id, int respond_id) {
    if (Core) Core->MessageRespond(message_id, respond_id);
  };
  GameConnect::levelPlayVideoAds = [] {
    if (Core) Core->PlayVideoAds();
  };
  GameConnect::levelCompletedVideoAds = [] {
    if (Core) Core->OnCompletedLevelVideoAds();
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
    ChallengeTimerUpdate();
  }
  // The back key waits while the circle is being built or rearranged.
  if (!rearrangeCircleWord && engine::Engine::current().input().backPressed()) EscapeManager();
}
