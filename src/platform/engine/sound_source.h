#pragma once

#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"

namespace engine {

// A sound player on an object: one clip at a time with its volume, pitch and loop.
class SoundSource : public Component {
 public:
  ClipRef clip;
  bool playOnAwake = false;

  void Play();
  // Plays a clip once at a volume without changing `clip`.
  void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;

  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  bool loop() const { return loop_; }
  void SetLoop(bool l);
  bool mute = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  int voice_ = -1;
  int oneShotVoice_ = -1;
  float volume_ = 1, pitch_ = 1;
  bool loop_ = false;
};

// The listener: a global volume and a global pause for every source.
struct Audio {
  static void SetVolume(float volume);
  static float volume();
  static void SetPaused(bool paused);
  static bool paused();
};

}  // namespace engine
