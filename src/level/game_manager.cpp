#include "level/game_manager.h"

#include "platform/engine/engine.h"

GameManager::GameManager()
    : hintDiscount(*this, {.offer_store = offer_store,
                           .hint_show_timer = hint_show_timer,
                           .hintOffer = hintOffer,
                           .hintCoins = [this] { return hintCoins(); }}),
      coins(*this, [this](engine::SoundSource* source, Coins::Sound sound) {
        const auto& clip = sound == Coins::Sound::Collect ? soundBoard.collectCoinsAudio : soundBoard.addCoinsAudio;
        soundBoard.PlaySounds(source, clip, false);
      }),
      dailyBonus(*this, coins, soundBoard,
                 {.lastChapter = [] { return LoadJsonLevels().lastCh; },
                  .fakeLevel = [this] { return fakeLevel; },
                  .chapterNumber = [this] { return chapterNumber; },
                  .previousLevels = [this] { return previousLevels; },
                  .tutorialOpen = [this] { return OpenTutorial() >= 0; },
                  .lockedWindows = LockedWindows,
                  .openHiddenBookPanel = openHiddenBookPanel}) {}

void GameManager::Awake() { Core = this; }

void GameManager::Start() {
  CreateScreen();
  FirstActivation();
}

void GameManager::OnDestroy() {
  if (Core == this) Core = nullptr;
}

void GameManager::Update() {
  hintDiscount.HintOfferUpdate();
  if (!mainMenu && !completedLevelNow) {
    UpdateCircleWordSelect();
    UpdateConnectWordEffect();
    ChallengeTimerUpdate();
  }
  // The back key waits while the circle is being built or rearranged.
  if (!rearrangeCircleWord && engine::Engine::current().input().backPressed()) EscapeManager();
}
