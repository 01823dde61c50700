/*
 * Plays clips through OpenAL, with one source per voice and one sample buffer per clip, shared by
 * the voices that play it. Play uploads a clip on first use, attaches its buffer to the voice's
 * source and then frees buffers whose clips are gone. Each voice also keeps its own state, because
 * OpenAL ends a source by itself; Refresh carries that ending over before the state is used. A
 * global pause is kept apart from the pause of a single voice.
 */
#include "platform/sdl/open_al_audio_device.h"

#include <algorithm>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
#include <spdlog/spdlog.h>

namespace engine {

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // A context that exists but can't be made current must be destroyed before its device is closed.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  // Sources go first, since OpenAL refuses to delete a buffer still attached to one. The context
  // must be released before it is destroyed, and the device is closed last.
  for (auto& [id, v] : voices_)
    if (v.source) alDeleteSources(1, &v.source);
  for (auto& [id, b] : buffers_) alDeleteBuffers(1, &b.buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

OpenAlAudioDevice::Voice* OpenAlAudioDevice::Find(int voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return nullptr;
  Refresh(found->second);
  return &found->second;
}

void OpenAlAudioDevice::Refresh(Voice& v) const {
  // Only a playing voice can end by itself. A source held by a global pause reads as paused, not
  // stopped, so its voice still counts as playing.
  if (v.state != State::Playing || !v.source) return;
  // If the query fails, this value stands and the voice counts as ended.
  ALint state = AL_STOPPED;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) v.state = State::Stopped;
}

unsigned OpenAlAudioDevice::BufferFor(const ClipRef& clip) {
  // Buffers are found by clip id, so a clip is uploaded once however many voices play it.
  auto found = buffers_.find(clip->id);
  if (found != buffers_.end()) return found->second.buffer;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const ALenum format = clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // OpenAL wants the size in bytes: 1000 samples are 2000 bytes, with both channels of a stereo
  // clip counted in the 1000.
  alBufferData(buffer, format, clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * sizeof(std::int16_t)),
               clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    spdlog::error("audio: clip {} could not be loaded into OpenAL", clip->name);
    alDeleteBuffers(1, &buffer);
    // 0 tells Play that there is no buffer; nothing is stored, so the next Play tries the upload
    // again.
    return 0;
  }
  // The entry doesn't keep the clip alive, which lets DropUnusedBuffers notice when its last owner
  // lets go.
  buffers_[clip->id] = {buffer, clip};
  return buffer;
}

void OpenAlAudioDevice::DropUnusedBuffers() {
  // No voice holds a clip that expired, so no source is attached to its buffer.
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.buffer);
      // erase returns the next entry; the erased iterator can't be advanced.
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

int OpenAlAudioDevice::CreateVoice() {
  const int voice = nextVoice_++;
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    spdlog::error("audio: no OpenAL source for voice {}; it stays silent", voice);
    source = 0;
  }
  // A voice without a source is still registered, so its number stays valid and calls on it do
  // nothing audible.
  voices_[voice].source = source;
  return voice;
}

void OpenAlAudioDevice::DestroyVoice(int voice) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  if (ALuint source = found->second.source) {
    alSourceStop(source);
    alDeleteSources(1, &source);
  }
  voices_.erase(found);
}

void OpenAlAudioDevice::Play(int voice, const ClipRef& clip, float volume, float pitch, bool loop) {
  Voice* v = Find(voice);
  if (!v) return;
  // Set before the checks, so that the voice reads as stopped when one of them returns early.
  v->state = State::Stopped;
  if (!clip || !v->source) return;
  const ALuint buffer = BufferFor(clip);
  if (!buffer) return;
  // OpenAL rejects a new buffer on a source that is playing or paused.
  alSourceStop(v->source);
  alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(v->source, AL_GAIN, std::max(0.f, volume));
  // OpenAL accepts only a pitch above zero, hence the floor.
  alSourcef(v->source, AL_PITCH, std::max(0.01f, pitch));
  alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // Holding the clip keeps its buffer from being dropped while this voice uses it. It also
  // releases the previous clip, so the clean-up has to come after this line.
  v->clip = clip;
  v->state = State::Playing;
  // Under a global pause the voice starts when the pause ends.
  if (!paused_) alSourcePlay(v->source);
  DropUnusedBuffers();
}

void OpenAlAudioDevice::Pause(int voice) {
  Voice* v = Find(voice);
  if (!v || v->state != State::Playing) return;
  v->state = State::Paused;
  if (v->source) alSourcePause(v->source);
}

void OpenAlAudioDevice::Resume(int voice) {
  Voice* v = Find(voice);
  if (!v || v->state != State::Paused) return;
  v->state = State::Playing;
  // During a global pause only the state changes; SetPaused(false) then starts the source.
  if (v->source && !paused_) alSourcePlay(v->source);
}

void OpenAlAudioDevice::Stop(int voice) {
  Voice* v = Find(voice);
  if (!v) return;
  v->state = State::Stopped;
  if (v->source) alSourceStop(v->source);
}

bool OpenAlAudioDevice::IsPlaying(int voice) const {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return false;
  Refresh(found->second);
  return found->second.state == State::Playing;
}

void OpenAlAudioDevice::SetVolume(int voice, float volume) {
  if (Voice* v = Find(voice); v && v->source) alSourcef(v->source, AL_GAIN, std::max(0.f, volume));
}

void OpenAlAudioDevice::SetPitch(int voice, float pitch) {
  if (Voice* v = Find(voice); v && v->source) alSourcef(v->source, AL_PITCH, std::max(0.01f, pitch));
}

void OpenAlAudioDevice::SetLoop(int voice, bool loop) {
  if (Voice* v = Find(voice); v && v->source) alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioDevice::SetMasterVolume(float volume) { alListenerf(AL_GAIN, std::max(0.f, volume)); }

void OpenAlAudioDevice::SetPaused(bool paused) {
  // A repeated resume would otherwise call play on sources already sounding, which restarts them
  // from the beginning.
  if (paused == paused_) return;
  std::vector<ALuint> sources;
  for (auto& [id, v] : voices_) {
    // Without this, a voice that has already ended would still be listed as playing.
    Refresh(v);
    // Voices paused one by one are left out, so lifting the global pause doesn't wake them.
    if (v.state == State::Playing && v.source) sources.push_back(v.source);
  }
  paused_ = paused;
  if (sources.empty()) return;
  // One call for the whole list pauses or starts the sources together, so they keep in step with
  // each other.
  if (paused)
    alSourcePausev(static_cast<ALsizei>(sources.size()), sources.data());
  else
    alSourcePlayv(static_cast<ALsizei>(sources.size()), sources.data());
}

}  // namespace engine
