#pragma once

#include <vector>

#include "audio/game_sounds.h"
#include "platform/engine/audio_clip.h"

namespace engine {
class Component;
class GameObject;
class SoundSource;
class Toggle;
}

// A screen's sound settings: the effects and music switches and their toggles, the music player, the
// sources short effects take turns on and the effect clips the whole screen shares. It needs the
// screen's component, whose object carries the screen's own source and the effect sources.
class SoundBoard {
 public:
  explicit SoundBoard(engine::Component& host);

  // The toggles are filled by app/audio/sound_toggles_view.cpp.
  engine::Toggle* soundSetting = nullptr;
  engine::Toggle* musicSetting = nullptr;
  engine::GameObject* musicManager = nullptr;
  // Short effects take turns on these.
  std::vector<engine::SoundSource*> autoSelectSource;
  engine::ClipRef chestButtonAudio = GameSounds::Tap();
  engine::ClipRef closeButtonSelectAudio = GameSounds::Tick();
  engine::ClipRef guessSelectAudio = GameSounds::Chime();
  engine::ClipRef skillSelectAudio = GameSounds::LastWord();
  engine::ClipRef victorySelectAudio = GameSounds::Fanfare();
  engine::ClipRef faliedSelectAudio = GameSounds::Buzz();
  engine::ClipRef rearrangeAudio = GameSounds::Shuffle();
  engine::ClipRef collectCoinsAudio = GameSounds::CoinDing();
  engine::ClipRef addCoinsAudio = GameSounds::CoinAdd();

  // Reads the two switches, shows them on the toggles and applies them; also gives the screen its
  // effect sources and finds or creates the music player.
  void LoadAudioStore();
  void SoundSettings(engine::Toggle& tSetting);
  void MusicSettings(engine::Toggle& tSetting);
  // Starts or stops the music and pauses the whole output while both switches are off; saves the
  // switches unless forced.
  void UpdateSettings(bool force);
  void PlaySounds(engine::SoundSource* aSource, const engine::ClipRef& aClip, bool pReset);
  // Leaves a source that is still playing alone.
  void PlayFullSounds(engine::SoundSource* aSource, const engine::ClipRef& aClip);
  void AudioPitch(engine::SoundSource* aSource, float pitch);
  // A source of autoSelectSource that is not playing, or null when all are busy.
  engine::SoundSource* GetAudioSource();

 private:
  engine::Component& host_;
};
