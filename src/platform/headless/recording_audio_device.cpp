/*
 * Simulates voices against a clock and logs the calls made on them. Nothing advances in the
 * background: a voice's position is brought up to date only when a call touches it, so each change
 * first settles the time elapsed under the old settings. Queries settle the position too but leave
 * no log line.
 */
#include "platform/headless/recording_audio_device.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/engine/time.h"

namespace engine {

RecordingAudioDevice::RecordingAudioDevice(std::function<double()> clock)
    : clock_(clock ? std::move(clock) : [] { return static_cast<double>(Time::unscaledTime); }) {}

void RecordingAudioDevice::Update(Voice& v) const {
  const double now = clock_();
  if (v.state == State::Playing && !paused_) {
    // With pitch 2 and a 3-second clip started at clock 10, a query at 11 gives position 2; one at
    // 12 gives 4, which is past the end, so the voice stops at 3.
    v.position += (now - v.since) * v.pitch;
    // A voice without a clip has length 0, so it would stop at once unless it loops. A looping
    // position isn't wrapped and keeps growing past the length.
    const double length = v.clip ? v.clip->Length() : 0;
    if (!v.loop && v.position >= length) {
      v.state = State::Stopped;
      v.position = length;
    }
  }
  // Moved on even when the voice is stopped or paused; otherwise the idle time would be counted as
  // played after a resume.
  v.since = now;
}

void RecordingAudioDevice::Record(std::string line) {
  // Dropping the oldest line first keeps the log at kLogLimit entries.
  if (log_.size() == kLogLimit) log_.pop_front();
  log_.push_back(std::move(line));
}

// Common entry of the calls that change one existing voice: it settles the position before the
// caller alters anything. For an unknown number it warns and returns null, and the caller then
// logs nothing.
RecordingAudioDevice::Voice* RecordingAudioDevice::Known(int voice, const char* call) {
  auto found = voices_.find(voice);
  if (found == voices_.end()) {
    spdlog::warn("audio: {} on unknown voice {}", call, voice);
    return nullptr;
  }
  Update(found->second);
  return &found->second;
}

int RecordingAudioDevice::CreateVoice() {
  const int voice = nextVoice_++;
  // The subscript creates the voice with its default values.
  voices_[voice].since = clock_();
  Record(fmt::format("create {}", voice));
  return voice;
}

void RecordingAudioDevice::DestroyVoice(int voice) {
  // An unknown number is harmless here, and the call is logged either way.
  voices_.erase(voice);
  Record(fmt::format("destroy {}", voice));
}

void RecordingAudioDevice::Play(int voice, const ClipRef& clip, float volume, float pitch, bool loop) {
  Voice* v = Known(voice, "play");
  if (!v) return;
  v->clip = clip;
  v->volume = volume;
  v->pitch = pitch;
  v->loop = loop;
  // Known has just set the voice's clock reading to now, so the new clip counts from this moment.
  v->position = 0;
  v->state = clip ? State::Playing : State::Stopped;
  Record(fmt::format("play {} volume={} pitch={}{}", clip ? clip->name : "(none)", volume, pitch,
                     loop ? " loop" : ""));
}

void RecordingAudioDevice::Pause(int voice) {
  Voice* v = Known(voice, "pause");
  if (!v) return;
  // Only a playing voice can be paused, so a later Resume can't start a stopped one.
  if (v->state == State::Playing) v->state = State::Paused;
  Record(fmt::format("pause {}", v->clip ? v->clip->name : "(none)"));
}

void RecordingAudioDevice::Resume(int voice) {
  Voice* v = Known(voice, "resume");
  if (!v) return;
  if (v->state == State::Paused) v->state = State::Playing;
  Record(fmt::format("resume {}", v->clip ? v->clip->name : "(none)"));
}

void RecordingAudioDevice::Stop(int voice) {
  Voice* v = Known(voice, "stop");
  if (!v) return;
  v->state = State::Stopped;
  v->position = 0;
  Record(fmt::format("stop {}", v->clip ? v->clip->name : "(none)"));
}

bool RecordingAudioDevice::IsPlaying(int voice) const {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return false;
  Update(found->second);
  return found->second.state == State::Playing;
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::Find(int voice) const {
  auto found = voices_.find(voice);
  if (found == voices_.end()) return nullptr;
  Update(found->second);
  return &found->second;
}

void RecordingAudioDevice::SetVolume(int voice, float volume) {
  if (Voice* v = Known(voice, "volume")) {
    v->volume = volume;
    Record(fmt::format("volume {} {}", v->clip ? v->clip->name : "(none)", volume));
  }
}

void RecordingAudioDevice::SetPitch(int voice, float pitch) {
  if (Voice* v = Known(voice, "pitch")) {
    // The time before this call was already counted at the old pitch by Known.
    v->pitch = pitch;
    Record(fmt::format("pitch {} {}", v->clip ? v->clip->name : "(none)", pitch));
  }
}

void RecordingAudioDevice::SetLoop(int voice, bool loop) {
  if (Voice* v = Known(voice, "loop")) {
    v->loop = loop;
    Record(fmt::format("loop {} {}", v->clip ? v->clip->name : "(none)", loop ? "on" : "off"));
  }
}

void RecordingAudioDevice::SetMasterVolume(float volume) {
  masterVolume_ = volume;
  Record(fmt::format("master volume={}", volume));
}

void RecordingAudioDevice::SetPaused(bool paused) {
  // Must run before paused_ changes, because Update reads it: on pausing, the time played so far
  // is still counted; on resuming, the paused time is left out.
  for (auto& [id, v] : voices_) Update(v);
  paused_ = paused;
  Record(paused ? "master pause" : "master resume");
}

}  // namespace engine
