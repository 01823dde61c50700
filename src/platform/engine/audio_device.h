#pragma once

#include "platform/engine/audio_clip.h"

namespace engine {

// What a back end does with sound. A voice is one playing slot owned by a sound source.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  virtual int CreateVoice() = 0;
  virtual void DestroyVoice(int voice) = 0;
  virtual void Play(int voice, const ClipRef& clip, float volume, float pitch, bool loop) = 0;
  virtual void Pause(int voice) = 0;
  virtual void Resume(int voice) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetPitch(int voice, float pitch) = 0;
  virtual void SetLoop(int voice, bool loop) = 0;

  // The listener: one volume and one pause for every voice.
  virtual void SetMasterVolume(float volume) = 0;
  virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
