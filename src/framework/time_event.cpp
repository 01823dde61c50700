/*
 * Checks each frame whether the events fire, then ends by switching off the component or through
 * Finish.
 */
#include "framework/time_event.h"

#include "platform/engine/game_object.h"

namespace Game::Events {

void TimeEvent::OnTimeout() {
  if (!Fire(gameObject())) return;
  if (DestroyComponentAfterCompletion && !DestroyObjectAfterCompletion)
    SetEnabled(false);
  else
    Finish(gameObject());
}

}  // namespace Game::Events
