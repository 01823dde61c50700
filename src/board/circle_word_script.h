#pragma once

#include <string>

#include "platform/engine/audio_clip.h"
#include "platform/engine/component.h"

namespace engine {
class Animator;
class GameObject;
class Label;
class ParticleBurst;
class SoundSource;
}
class LetterCircle;
class LockTransform;

// One letter of the circle. The object is turned to its angle; its glyph flies out from the centre
// to the rim whenever the letter comes into view. It plays its sounds through the circle that built it.
class CircleWordScript : public engine::Component {
 public:
  LetterCircle* circle = nullptr;
  engine::SoundSource* audioFx = nullptr;
  engine::Animator* selectButton = nullptr;
  LockTransform* mainWord = nullptr;  // keeps the glyph upright, tilted a little
  engine::Label* mainText = nullptr;
  engine::GameObject* lightRoot = nullptr;
  engine::ParticleBurst* wordEffect = nullptr;
  float cardRotate = 0;  // degrees counter-clockwise from the top
  int wordRadios = 100;
  bool selectWord = false;
  engine::ClipRef startupAudio, selectAudio, unSelectAudio;
  engine::GameObject* wRe = nullptr;  // the glyph holder that flies out
  bool fl = false;                    // the glyph has reached the rim
  float wLerp = 0;

  // The pitch of the first letter's source, and the pitch the next selection builds on.
  static inline float pitchAudio = 0;
  static inline float pitchEffect = 1;

  void SetWord(const std::string& wordStr);
  std::string GetWord() const;

  void SelectButtonAnimation();
  void UnselectButton(bool bySound);
  void LeaveButton();
  void RefreshButton();

  void OnEnable() override;
  void Update() override;

 private:
  void ComeIntoView();
  void Play(const engine::ClipRef& clip);
  void Pitch(float pitch);
  bool activated_ = false;
};
