// Sound through OpenAL: one source per voice, one buffer per clip, the listener's gain as the master
// volume. Each voice also keeps its own state, so that a global pause and resume brings back exactly
// the voices that were playing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/engine/audio_device.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class OpenAlAudioDevice final : public AudioDevice {
 public:
  // Null when no output device opens.
  static std::unique_ptr<OpenAlAudioDevice> Open();
  ~OpenAlAudioDevice() override;
  OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
  OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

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

 private:
  enum class State { Stopped, Playing, Paused };
  struct Voice {
    unsigned source = 0;
    ClipRef clip;
    State state = State::Stopped;
  };
  struct Buffer {
    unsigned buffer = 0;
    std::weak_ptr<const AudioClip> clip;
  };

  OpenAlAudioDevice(ALCdevice_struct* device, ALCcontext_struct* context);
  unsigned BufferFor(const ClipRef& clip);
  void DropUnusedBuffers();
  // Notices a non-looping clip that has ended by itself.
  void Refresh(Voice& v) const;
  Voice* Find(int voice);

  ALCdevice_struct* device_;
  ALCcontext_struct* context_;
  mutable std::map<int, Voice> voices_;
  std::map<std::uint64_t, Buffer> buffers_;
  int nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace engine
