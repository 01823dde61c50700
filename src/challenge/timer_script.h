#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class Animator;
class Button;
}

// Shows or hides buttons and objects, plays an animation or moves to the neighbouring scene, a delay
// after its object becomes active, or after another object reaches a given state. Deactivating the
// object cancels what is pending.
class TimerScript : public engine::Component {
 public:
  struct animC {
    engine::Animator* obj_animator = nullptr;
    std::string animationName;
    bool enabledIf = false;  // enable the animator before playing
  };

  float timer = 0.5f;
  bool display = false;
  std::vector<engine::Button*> uiButtonInteractable;
  std::vector<engine::GameObject*> allobj_trans;
  engine::GameObject* obj_trans = nullptr;
  animC animatorClass;
  bool loadNextScene = false;
  bool loadPreviusScene = false;
  bool checkingUpdate = false;
  engine::GameObject* objectChecked = nullptr;
  bool checkingBool = false;

  void OnEnable() override;
  // The engine stops the object's routines; what was pending is gone.
  void OnDisable() override { pending_ = 0; }

 private:
  void Schedule();
  engine::Routine Delayed();
  engine::Routine Watch();
  void Act();
  engine::RoutineId pending_ = 0;
};
