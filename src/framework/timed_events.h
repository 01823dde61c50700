#pragma once

#include "framework/event_list.h"

namespace engine {
class GameObject;
}

namespace Game::Events {

// Events that fire once, a delay after they were armed: the part TimeEvent and each entry of
// TimeEventMultiplex share.
struct TimedEvents {
  float MillisecondsDelay = 0;
  // The unscaled clock (not stopped by the game's pause), else the scaled one.
  bool UseOfSystemTime = false;
  EventList Events;
  bool HideAfterCompletion = false;
  bool DestroyObjectAfterCompletion = false;

  float SetTimer = 0;
  bool TimeOutCheck = false;

  void Arm();
  float CurrentTimer() const;
  bool TimeOut() const;
  // Fires when due and not fired since armed; true when it fired. `main` names the error lines.
  bool Fire(const engine::GameObject& main);
  // After firing: destroys or hides `main` as set.
  void Finish(engine::GameObject& main) const;
};

}  // namespace Game::Events
