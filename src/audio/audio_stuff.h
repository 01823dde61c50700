#pragma once

#include "platform/engine/audio_clip.h"

namespace engine {
class SoundSource;
}

// Which switch governs a sound.
enum class audioTy { Music = 0, GameSound = 1 };

// A sound source bound to a switch: it plays, and pauses while its switch is off.
class AudioStuff {
 public:
  bool setupIsDone = false;
  engine::SoundSource* aSource = nullptr;
  bool pauseAudio = false;  // the switch value last applied
  audioTy audioType = audioTy::GameSound;

  // A null clip keeps the clip the source already has.
  void SetupAudio(const engine::ClipRef& clip, engine::SoundSource* source, bool loop, float extraVolume,
                  audioTy audioT);
  void SetupVolume();
  // Plays at the game's time scale times aPitch.
  void PlayAudio(float aPitch);
  void PlayAudio();
};
