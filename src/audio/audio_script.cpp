/*
 * Starts an object's own sound each time the object is enabled, through an AudioStuff that applies
 * the switch of its category.
 */
#include "audio/audio_script.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sound_source.h"

void AudioScript::OnEnable() {
  if (!activatedOnce_) {
    activatedOnce_ = true;
    if (dontDestroy && engine::Engine::exists()) engine::Engine::current().scenes().DontDestroyOnLoad(gameObject());
  }
  PlaySetupAudio();
}

void AudioScript::PlaySetupAudio() {
  engine::SoundSource* source = gameObject().GetComponent<engine::SoundSource>();
  if (!source) return;
  // The source's own loop and volume are handed back in, so that the setup keeps them.
  if (!audioControl.aSource) audioControl.SetupAudio(nullptr, source, source->loop(), source->volume(), audioType);
  if (!source->clip) source->clip = audioClip;
  if (startTimer > 0)
    Invoke([this] { StartAudio(); }, startTimer);
  else
    StartAudio();
}

void AudioScript::StartAudio() {
  if (audioType == audioTy::Music) {
    audioControl.PlayAudio();
    return;
  }
  // Sounds other than music follow the time scale and end up at a fixed volume.
  audioControl.PlayAudio(1);
  if (audioControl.aSource) audioControl.aSource->SetVolume(0.65f);
}
