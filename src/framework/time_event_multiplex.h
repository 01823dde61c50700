#pragma once

#include <string>
#include <vector>

#include "framework/timed_events.h"
#include "platform/engine/component.h"

namespace Game::Events {

// Several timed entries on one object: one after another (each delay counted from the frame the
// previous entry fired) or all at once from activation.
class TimeEventMultiplex : public engine::Component {
 public:
  struct Multiplex : TimedEvents {
    std::string Name;
    engine::GameObject* Main = nullptr;
  };

  bool ExecuteStepByStep = true;
  std::vector<Multiplex> MultiplexEvent;
  int Id = 0;
  bool IsCompleted = false;

  void Setup();
  // Arms entry Id.
  void Next();

  void OnEnable() override { Setup(); }
  void OnDisable() override;
  void Update() override;
};

}  // namespace Game::Events
