/*
 * Applies the player's effects and music switches to a screen's sound. LoadAudioStore must run
 * first: it reads the saved switches into the GameCenter::Audio flags, adds missing sources and
 * finds the music player. The toggle handlers then change one flag and go through UpdateSettings,
 * which brings music, storage and overall output into line. The play methods read the effects flag
 * at the moment of each call.
 */
#include "audio/sound_board.h"

#include <string>

#include "audio/audio_script.h"
#include "audio/game_sounds.h"
#include "core/game_center.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/templates.h"
#include "platform/engine/toggle.h"

namespace {

constexpr float kEffectVolume = 0.65f;
constexpr int kEffectSources = 4;

// A scene may bring its own sources; a screen without them gets its own and a small pool.
void AddSoundSources(engine::GameObject& self, std::vector<engine::SoundSource*>& effectSources) {
  if (!self.GetComponent<engine::SoundSource>()) self.AddComponent<engine::SoundSource>();
  // A list that is already filled is kept, so loading the settings again does not add a second
  // pool.
  if (!effectSources.empty()) return;
  engine::GameObject& pool = self.AddChild("EffectSources");
  for (int i = 0; i < kEffectSources; ++i) effectSources.push_back(&pool.AddComponent<engine::SoundSource>());
}

// The music player outlives scenes, so the first screen makes it and later ones find it.
engine::GameObject* FindMusicManager() {
  engine::SceneManager& scenes = engine::Engine::current().scenes();
  // Asking for the name also registers the template, so this must come before Instantiate.
  const std::string& name = GameSounds::MusicPlayer();
  if (engine::GameObject* found = scenes.persistent().FindByName(name, true)) return found;
  engine::Scene* active = scenes.active();
  if (!active) return nullptr;
  if (engine::GameObject* found = active->FindByName(name, true)) return found;
  return engine::Templates::Instantiate(name, active->root());
}

}  // namespace

SoundBoard::SoundBoard(engine::Component& host) : host_(host) {}

void SoundBoard::LoadAudioStore() {
  // With nothing saved both switches default to 1, which is on; a stored value other than 1 counts
  // as off.
  GameCenter::Audio::gameAudio = GameCenter::LoadGame("sfxc", 1) == 1;
  GameCenter::Audio::musicAudio = GameCenter::LoadGame("musc", 1) == 1;
  // Without notifying: showing the saved value is not a change to save.
  if (soundSetting) soundSetting->SetIsOnWithoutNotify(GameCenter::Audio::gameAudio);
  if (musicSetting) musicSetting->SetIsOnWithoutNotify(GameCenter::Audio::musicAudio);
  AddSoundSources(host_.gameObject(), autoSelectSource);
  // After reading the switches, so that a new player never starts music that is switched off.
  if (!musicManager && engine::Engine::exists()) musicManager = FindMusicManager();
  // Forced, because the values have just been read and need no saving.
  UpdateSettings(true);
}

void SoundBoard::SoundSettings(engine::Toggle& tSetting) {
  GameCenter::Audio::gameAudio = tSetting.isOn();
  UpdateSettings(false);
}

void SoundBoard::MusicSettings(engine::Toggle& tSetting) {
  GameCenter::Audio::musicAudio = tSetting.isOn();
  UpdateSettings(false);
}

void SoundBoard::UpdateSettings(bool force) {
  if (musicManager) {
    engine::SoundSource* source = musicManager->GetComponent<engine::SoundSource>();
    AudioScript* music = musicManager->GetComponent<AudioScript>();
    // Music that is already playing is left to run, so changing the effects switch does not
    // restart the tune.
    if (source && !GameCenter::Audio::musicAudio)
      source->Stop();
    else if (source && music && !source->isPlaying())
      music->PlaySetupAudio();
  }
  if (!force) {
    GameCenter::SaveGame("sfxc", GameCenter::Audio::gameAudio ? 1 : 0);
    GameCenter::SaveGame("musc", GameCenter::Audio::musicAudio ? 1 : 0);
  }
  const bool anyOn = GameCenter::Audio::gameAudio || GameCenter::Audio::musicAudio;
  // The output is paused only when both switches are off; with one still on, the other is silenced
  // by its own checks.
  engine::Audio::SetPaused(!anyOn);
  engine::Audio::SetVolume(anyOn ? 1.f : 0.f);
}

void SoundBoard::PlaySounds(engine::SoundSource* aSource, const engine::ClipRef& aClip, bool pReset) {
  if (!aSource) return;
  // Clip and volume are set even while effects are off; only the start of playback depends on the
  // switch.
  aSource->clip = aClip;
  aSource->SetVolume(kEffectVolume);
  if (pReset) aSource->SetPitch(1);
  if (GameCenter::Audio::gameAudio) aSource->Play();
}

void SoundBoard::PlayFullSounds(engine::SoundSource* aSource, const engine::ClipRef& aClip) {
  if (!aSource) return;
  aSource->clip = aClip;
  aSource->SetVolume(kEffectVolume);
  if (GameCenter::Audio::gameAudio && !aSource->isPlaying()) aSource->Play();
}

void SoundBoard::AudioPitch(engine::SoundSource* aSource, float pitch) {
  if (aSource && GameCenter::Audio::gameAudio) aSource->SetPitch(pitch);
}

engine::SoundSource* SoundBoard::GetAudioSource() {
  engine::SoundSource* free = nullptr;
  // The loop runs to the end, so the last idle source wins: with sources 0 and 2 idle, it returns
  // 2.
  for (engine::SoundSource* source : autoSelectSource)
    if (source && !source->isPlaying()) free = source;
  return free;
}
