#pragma once

#include <string>
#include <vector>

#include "framework/time_watch_settings.h"
#include "platform/engine/component.h"

namespace Game::Events {

// Countdowns to dates on the game's clock, written into labels on every fixed step; each entry
// fires its callback once when its date is reached.
class TimeWatch : public engine::Component {
 public:
  bool StartAfterTurningOn = false;
  bool StopUpdate = false;
  std::vector<TimeWatchSettings> Settings;

  void Setup();
  void Setup(int Id, double Date);
  void OnDuplicate(int Id, std::vector<engine::Label*> Text);
  // Unix seconds of a date text; the clock's now when it does not read.
  static double DateParse(const std::string& date);

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace Game::Events
