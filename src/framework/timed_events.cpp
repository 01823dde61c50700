/*
 * Times a one-shot group of events: Arm notes the clock, Fire invokes the events once the delay
 * has passed, and Finish destroys or hides the object.
 */
#include "framework/timed_events.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace Game::Events {

void TimedEvents::Arm() {
  TimeOutCheck = false;
  SetTimer = CurrentTimer();
}

float TimedEvents::CurrentTimer() const {
  return UseOfSystemTime ? engine::Time::unscaledTime : engine::Time::time;
}

// The clock runs in seconds: a delay of 1500 is due after 1.5.
bool TimedEvents::TimeOut() const { return CurrentTimer() - SetTimer >= MillisecondsDelay / 1000; }

bool TimedEvents::Fire(const engine::GameObject& main) {
  if (TimeOutCheck || !TimeOut()) return false;
  TimeOutCheck = true;
  Events.Invoke(main.name());
  return true;
}

void TimedEvents::Finish(engine::GameObject& main) const {
  if (DestroyObjectAfterCompletion)
    main.Destroy();
  else if (HideAfterCompletion)
    main.SetActive(false);
}

}  // namespace Game::Events
