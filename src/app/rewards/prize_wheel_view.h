#pragma once

#include "app/view.h"

// The prize wheel (rewards/prize_wheel_script.cpp): twelve coin sectors under a pointer at the top,
// the start control below and the stop control in its place. The panel starts hidden.
class PrizeWheelView {
 public:
  static constexpr const char* kPanel = "PrizeWheelPanel";
  static constexpr const char* kWheel = "WheelAxis";
  static constexpr const char* kStart = "WheelStart";
  static constexpr const char* kStop = "WheelStop";
  static constexpr int kSectors = 12;

  static void Build(GameManager& controller, engine::GameObject& canvas);
};
