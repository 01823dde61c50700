#include "level/game_manager.h"

#include <string>
#include <utility>

#include "platform/engine/engine.h"

GameManager::GameManager()
    : answerGrid(inPlay),
      letterCircle(*this, inPlay),
      coins(*this, [this](engine::SoundSource* source, Coins::Sound sound) {
        PlaySounds(source, sound == Coins::Sound::Collect ? collectCoinsAudio : addCoinsAudio, false);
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
    if (roundTimerID == 2 && cht_taturial_step <= 0) {
      ChallengeMessage("شروع نیمه اول");
      PlaySounds(GetAudioSource(), startChallengeAudio, false);
    }
  };
  letterCircle.playSound = [this](engine::SoundSource* source, const engine::ClipRef& clip, bool reset) {
    PlaySounds(source, clip, reset);
  };
  letterCircle.audioPitch = [this](engine::SoundSource* source, float pitch) { AudioPitch(source, pitch); };
  letterCircle.playScreenSound = [this](engine::SoundSource* source, LetterCircle::Sound sound) {
    if (sound == LetterCircle::Sound::Rearrange)
      PlaySounds(source, rearrangeAudio, true);
    else
      PlaySounds(source, closeButtonSelectAudio, false);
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
