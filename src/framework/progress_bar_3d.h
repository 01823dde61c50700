#pragma once

#include <cstdint>

#include "framework/progress_bar_base.h"

namespace Game::UI {

// A bar of sized sprites: `Bar`, a child of `BarRoot`, grows from the edge it is anchored to (the
// left one unless its anchor is to the right), keeping its margin from the root's edge.
struct ProgressBarLinear3D {
  engine::Image* BarRoot = nullptr;
  engine::Image* Bar = nullptr;
  engine::Label* Level = nullptr;
  engine::Label* Progress = nullptr;
  engine::GameObject* Effect = nullptr;
};

// The sprite bar: its width shows the value, with the same count, percentage and sound as the flat bar.
class ProgressBar3D : public ProgressBarBase {
 public:
  static constexpr float kCountdownSeconds = 6;

  ProgressBarLinear3D Linear;
  float timer = 0;  // the clock when the bar started
  // Empties the bar over six seconds from its start, every frame: it then owns the bar.
  bool Countdown = false;
  float WidthSpeed = 2.5f;  // in the sprites' units a second

  void Start() override;
  void Update() override;

  // At once: the width takes current / max of the room the margins leave; the count reads max/current.
  void SetLinear(double current, double max);
  // Grows to the width of current / max while the count climbs to current; true once arrived.
  engine::Task<bool> SetLinear(std::int64_t level, std::int64_t current, std::int64_t max, bool reset, bool load);

 private:
  float GoalWidth(double current, double max) const;
  float Width() const;
  void SetWidth(float width);
  bool GrowsFromRight() const;
  float Margin() const;
};

}  // namespace Game::UI
