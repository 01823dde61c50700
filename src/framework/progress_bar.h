#pragma once

#include <cstdint>

#include "framework/progress_bar_base.h"

namespace engine {
class Slider;
}

namespace Game::UI {

// A slider with the level beside it and a count "max/current".
struct ProgressBarLinear {
  engine::Slider* Bar = nullptr;
  engine::Label* Level = nullptr;
  engine::Label* Progress = nullptr;
  engine::GameObject* Effect = nullptr;
};

// A flat bar of the canvas: a linear slider with its count, or a filled image with its percentage.
class ProgressBar : public ProgressBarBase {
 public:
  ProgressBarLinear Linear;

  // The slider jumps to current / max, held to 0..1.
  void SetValue(double current, double max);
  // Slides to current / max (at most full) while the count climbs to current; true once arrived.
  engine::Task<bool> SetLinear(std::int64_t level, std::int64_t current, std::int64_t max, bool reset, bool load);
};

}  // namespace Game::UI
