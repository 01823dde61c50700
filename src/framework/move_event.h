#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/event_list.h"
#include "framework/movement_settings.h"
#include "platform/engine/component.h"

namespace Game::Effects {

// The run of one spawned copy through the steps, or the settings of the whole spawn.
struct MovmentEvents {
  bool StartAfterTurningOn = false;
  int Number = 1;
  // Where copies start, with its scale; the copies come from the template MainTemplate.
  engine::GameObject* MainObject = nullptr;
  std::string MainTemplate;
  float DelaySpawn = 0;
  engine::GameObject* SelectingAParent = nullptr;
  bool IsCompleted = false;
  Game::Events::EventList BeginCallback;
  Game::Events::EventList Callback;
  Game::Events::EventList CompleteCallback;

  // Walks Obj through Steps, each step delayed by Id times its TimeInARow, then calls Callback.
  engine::Routine Playing(int Id, engine::GameObject* Obj, std::vector<MovementSettings> Steps);
};

// Spawns copies of an object and walks each through a list of movement steps.
class MoveEvent : public engine::Component {
 public:
  MovmentEvents Event;
  std::vector<MovementSettings> Movemnets;

  engine::Routine Call();
  void Start() override;
};

}  // namespace Game::Effects
