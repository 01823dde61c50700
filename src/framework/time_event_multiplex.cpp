/*
 * Runs a list of timed entries, either all armed together in Setup or step by step, where Next
 * arms an entry only after the one before it has fired and finished. Id is the current step, and
 * an entry is skipped until arming has set its Main.
 */
#include "framework/time_event_multiplex.h"

#include "platform/engine/game_object.h"

namespace Game::Events {

void TimeEventMultiplex::Setup() {
  IsCompleted = false;
  Id = 0;
  if (ExecuteStepByStep) {
    if (!MultiplexEvent.empty()) Next();
    return;
  }
  for (Multiplex& entry : MultiplexEvent) {
    entry.Main = &gameObject();
    entry.Arm();
  }
}

void TimeEventMultiplex::Next() {
  Multiplex& entry = MultiplexEvent[static_cast<std::size_t>(Id)];
  entry.Main = &gameObject();
  entry.Arm();
}

void TimeEventMultiplex::OnDisable() {
  for (Multiplex& entry : MultiplexEvent) entry.TimeOutCheck = false;
}

void TimeEventMultiplex::Update() {
  if (IsCompleted) return;
  if (!ExecuteStepByStep) {
    for (Multiplex& entry : MultiplexEvent)
      if (entry.Main && entry.Fire(*entry.Main)) entry.Finish(*entry.Main);
    return;
  }
  // An empty list arms nothing in Setup and completes here.
  if (Id >= static_cast<int>(MultiplexEvent.size())) {
    IsCompleted = true;
    return;
  }
  Multiplex& entry = MultiplexEvent[static_cast<std::size_t>(Id)];
  if (!entry.Main || !entry.Fire(*entry.Main)) return;
  entry.Finish(*entry.Main);
  ++Id;
  // With three entries Id runs 0, 1, 2; after the last it is 3 and the sequence is complete.
  if (Id < static_cast<int>(MultiplexEvent.size()))
    Next();
  else
    IsCompleted = true;
}

}  // namespace Game::Events
