// Sound without a speaker: every call is written to a log that tests read, and each voice keeps its
// state as a real device would, including a non-looping clip that ends once its length has played.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/audio_device.h"

namespace engine {

class RecordingAudioDevice final : public AudioDevice {
 public:
  enum class State { Stopped, Playing, Paused };
  struct Voice {
    ClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    State state = State::Stopped;
    double position = 0;  // seconds of the clip played so far
    double since = 0;     // clock reading the position was last brought up to
  };

  // `clock` gives seconds of real time; by default the engine's unscaled clock, so that sound runs on
  // with the game's manual clock and ignores the time scale.
  explicit RecordingAudioDevice(std::function<double()> clock = {});

  int CreateVoice() override;
  void DestroyVoice(int voice) override;
  void Play(int voice, const ClipRef& clip, float volume, float pitch, bool loop) override;
  void Pause(int voice) override;
  void Resume(int voice) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void SetPitch(int voice, float pitch) override;
  void SetLoop(int voice, bool loop) override;
  void SetMasterVolume(float volume) override;
  void SetPaused(bool paused) override;

  // Oldest first; only the last kLogLimit calls are kept.
  const std::deque<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // Null for an unknown voice.
  const Voice* Find(int voice) const;
  std::size_t VoiceCount() const { return voices_.size(); }
  float MasterVolume() const { return masterVolume_; }
  bool Paused() const { return paused_; }

  static constexpr std::size_t kLogLimit = 4096;

 private:
  // Brings the voice's position up to now and stops it when a non-looping clip has run out.
  void Update(Voice& v) const;
  void Record(std::string line);
  Voice* Known(int voice, const char* call);

  std::function<double()> clock_;
  mutable std::map<int, Voice> voices_;
  int nextVoice_ = 1;
  float masterVolume_ = 1;
  bool paused_ = false;
  std::deque<std::string> log_;
};

}  // namespace engine
