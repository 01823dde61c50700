/*
 * Plays clips through voices of the engine's audio device and keeps the settings that go with
 * them. Awake must create the voices before anything can sound; until then, and after OnDestroy,
 * the ids are -1 and playback calls do nothing. Settings are stored even without a voice and
 * handed over at the next Play.
 */
#include "platform/engine/sound_source.h"

#include "platform/engine/engine.h"

namespace engine {

namespace {
// Null once the engine is gone, so objects destroyed late skip the device.
AudioDevice* Device() { return Engine::exists() ? &Engine::current().backend().audio() : nullptr; }
float gVolume = 1;
bool gPaused = false;
}  // namespace

void SoundSource::Awake() {
  if (AudioDevice* d = Device()) {
    voice_ = d->CreateVoice();
    oneShotVoice_ = d->CreateVoice();
  }
}

void SoundSource::Start() {
  if (playOnAwake) Play();
}

void SoundSource::OnDestroy() {
  if (AudioDevice* d = Device(); d && voice_ >= 0) {
    d->DestroyVoice(voice_);
    d->DestroyVoice(oneShotVoice_);
  }
  voice_ = oneShotVoice_ = -1;
}

void SoundSource::Play() {
  AudioDevice* d = Device();
  if (!d || voice_ < 0 || !clip) return;
  // Mute reaches the device only as volume 0, here, in PlayOneShot and in SetVolume; volume_ keeps
  // the real level.
  d->Play(voice_, clip, mute ? 0.f : volume_, pitch_, loop_);
}

void SoundSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
  AudioDevice* d = Device();
  if (!d || oneShotVoice_ < 0 || !oneShot) return;
  // A voice of its own, so that a one-shot never cuts the source's clip.
  d->Play(oneShotVoice_, oneShot, mute ? 0.f : volume_ * volumeScale, pitch_, false);
}

void SoundSource::Pause() {
  // Pause, UnPause, Stop and isPlaying concern the clip's voice; a running one-shot is left alone.
  if (AudioDevice* d = Device(); d && voice_ >= 0) d->Pause(voice_);
}

void SoundSource::UnPause() {
  if (AudioDevice* d = Device(); d && voice_ >= 0) d->Resume(voice_);
}

void SoundSource::Stop() {
  if (AudioDevice* d = Device(); d && voice_ >= 0) d->Stop(voice_);
}

bool SoundSource::isPlaying() const {
  AudioDevice* d = Device();
  return d && voice_ >= 0 && d->IsPlaying(voice_);
}

void SoundSource::SetVolume(float v) {
  volume_ = Clamp01(v);
  if (AudioDevice* d = Device(); d && voice_ >= 0) d->SetVolume(voice_, mute ? 0.f : volume_);
}

void SoundSource::SetPitch(float p) {
  pitch_ = p;
  if (AudioDevice* d = Device(); d && voice_ >= 0) d->SetPitch(voice_, pitch_);
}

void SoundSource::SetLoop(bool l) {
  loop_ = l;
  if (AudioDevice* d = Device(); d && voice_ >= 0) d->SetLoop(voice_, loop_);
}

void Audio::SetVolume(float volume) {
  gVolume = Clamp01(volume);
  if (AudioDevice* d = Device()) d->SetMasterVolume(gVolume);
}

float Audio::volume() { return gVolume; }

void Audio::SetPaused(bool paused) {
  gPaused = paused;
  if (AudioDevice* d = Device()) d->SetPaused(paused);
}

bool Audio::paused() { return gPaused; }

}  // namespace engine
