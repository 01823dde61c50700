#pragma once

#include "framework/timed_events.h"
#include "platform/engine/component.h"

namespace Game::Events {

// Fires its events once, MillisecondsDelay after its object becomes active; every activation arms
// it again and every deactivation disarms it.
class TimeEvent : public engine::Component, public TimedEvents {
 public:
  // The component stops for good (it is switched off), its object stays. Destroying the object
  // takes precedence; this, over hiding it.
  bool DestroyComponentAfterCompletion = false;

  void Setup() { Arm(); }
  void OnTimeout();

  void OnEnable() override { Setup(); }
  void OnDisable() override { TimeOutCheck = false; }
  void Update() override { OnTimeout(); }
};

}  // namespace Game::Events
