#include "level/game_manager.h"

#include "platform/engine/engine.h"

GameManager::GameManager()
    : answerGrid(inPlay), coins(*this, [this](engine::SoundSource* source, Coins::Sound sound) {
        const auto& clip = sound == Coins::Sound::Collect ? soundBoard.collectCoinsAudio : soundBoard.addCoinsAudio;
        soundBoard.PlaySounds(source, clip, false);
      }) {
  answerGrid.setupChallengeGrid = [this] { SetupChallengeGrid(); };
  answerGrid.displayGuessWords = [this] { DisplayGuessWords(); };
  answerGrid.offerGiftWord = [this](int ar, int id) { OfferGiftWord(ar, id); };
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
