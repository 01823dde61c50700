#pragma once

#include <string>

#include "framework/event_list.h"
#include "framework/moving_now.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"

namespace engine {
class GameObject;
}

namespace Game::Effects {

// The tween of one movement step: a tween runner's settings, and the stagger of the copies.
struct EffectSettings : MovingNow {
  // Seconds between copies: copy i starts this step i times this later.
  float TimeInARow = 0;
};

// One step of a scripted movement: toward a target object, then its callback.
struct MovementSettings {
  std::string Name;
  bool LogPrint = false;
  EffectSettings Effect;
  engine::GameObject* Target = nullptr;
  engine::Vec2 AddTarget{};
  bool NoLocal = false;  // world coordinates
  bool CustomScale = false;
  engine::Vec2 Scale{1, 1};
  bool HideAfterCallback = false;
  bool DestroyTheObjectAfterCompletion = false;
  Game::Events::EventList Callback;

  // Ends at once without a target or an object, else on the frame after the tween completed.
  engine::Routine Move(engine::GameObject* Obj) const;
};

}  // namespace Game::Effects
