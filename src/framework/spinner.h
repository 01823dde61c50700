#pragma once

#include "platform/engine/component.h"

// Turns its object steadily, on real time, so that a busy indicator keeps moving while the game is paused.
class Spinner : public engine::Component {
 public:
  float degreesPerSecond = 320;

  void Update() override;
};
