/*
 * Binds a sound source to the music or the game sound switch and starts it, pausing it at once
 * when that switch is off.
 */
#include "audio/audio_stuff.h"

#include "core/game_center.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/time.h"

void AudioStuff::SetupAudio(const engine::ClipRef& clip, engine::SoundSource* source, bool loop, float extraVolume,
                            audioTy audioT) {
  aSource = source;
  audioType = audioT;
  if (!aSource) return;
  if (clip) aSource->clip = clip;
  aSource->SetLoop(loop);
  SetupVolume();
  aSource->SetVolume(extraVolume);
  setupIsDone = true;
}

void AudioStuff::SetupVolume() {
  if (!aSource) return;
  const bool on = audioType == audioTy::Music ? GameCenter::Audio::musicAudio : GameCenter::Audio::gameAudio;
  if (on)
    aSource->UnPause();
  else
    aSource->Pause();
  // Holds true while the switch is on, not while the source is paused.
  pauseAudio = on;
}

void AudioStuff::PlayAudio(float aPitch) {
  if (!aSource || !aSource->gameObject().activeInHierarchy()) return;
  // The pitch follows game time: at a time scale of 0.5, a pitch of 1 becomes 0.5.
  aSource->SetPitch(engine::Time::timeScale * aPitch);
  aSource->Play();
  SetupVolume();
}

void AudioStuff::PlayAudio() {
  if (!aSource || !aSource->gameObject().activeInHierarchy()) return;
  aSource->Play();
  // Comes after Play, so that a switch that is off pauses the sound just started.
  SetupVolume();
}
