#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// A small procedural animation: `apply` poses the object at normalised time t (0..1) relative to
// the pose it had when the clip started.
struct AnimationClip {
  struct Pose {
    Vec2 position;
    Vec2 scale;
    float rotation = 0;
    float alpha = 1;
  };
  float duration = 0.3f;
  bool loop = false;
  std::function<void(class GameObject&, const Pose& start, float t)> apply;
};

// Plays named states. The built-in states are "ShockWord", "ButtonCircle", "FailedClick", "WrongWord",
// "HideWord", "OpenBox", "FadePage", "Show", "Hide" and "Idle"; scenes may register more.
class Animator : public Component {
 public:
  static void RegisterClip(const std::string& name, AnimationClip clip);
  static bool HasClip(const std::string& name);

  // Starts the state from its beginning; an unknown state logs and leaves the object as it is.
  void Play(const std::string& state);
  void CrossFade(const std::string& state, float) { Play(state); }
  const std::string& currentState() const { return state_; }
  bool isPlaying() const { return playing_; }
  // Puts the object back to the pose it had before the state started.
  void Stop();
  std::function<void(const std::string&)> onFinished;
  // Playback rate: 2 plays a state in half its time.
  float speed = 1;

  void Update() override;
  void OnDisable() override;

 private:
  void Apply(float t);
  std::string state_ = "Idle";
  const AnimationClip* clip_ = nullptr;
  AnimationClip::Pose start_;
  float elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace engine
