#pragma once

#include "audio/audio_stuff.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"

// Plays its object's sound source each time the object is activated, after a delay, under the switch
// of its category: background music and the looping or delayed sounds of a screen.
class AudioScript : public engine::Component {
 public:
  audioTy audioType = audioTy::GameSound;
  bool dontDestroy = false;
  engine::ClipRef audioClip;  // played when the source has no clip of its own
  float startTimer = 0;       // seconds
  AudioStuff audioControl;

  void PlaySetupAudio();
  void StartAudio();

  void OnEnable() override;

 private:
  bool activatedOnce_ = false;
};
