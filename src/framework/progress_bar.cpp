/*
 * Drives a slider by fraction. SetValue writes it directly, while SetLinear describes the slide in
 * a LinearRun, whose read and write functions wrap the slider, and leaves the animation or the
 * skip to its end to StartLinear.
 */
#include "framework/progress_bar.h"

#include <string>
#include <utility>

#include "platform/engine/label.h"
#include "platform/engine/slider.h"

namespace Game::UI {

namespace {

// An empty bar fills in 1 / 1.25 = 0.8 seconds.
constexpr float kSlideSpeed = 1.25f;  // of the whole slider, a second
constexpr int kSlideFrames = 200;

void UnitRange(engine::Slider& slider) {
  slider.minValue = 0;
  slider.maxValue = 1;
}

}  // namespace

void ProgressBar::SetValue(double current, double max) {
  if (!Linear.Bar) return;
  UnitRange(*Linear.Bar);
  Linear.Bar->SetValue(static_cast<float>(Fraction(current, max)));
}

engine::Task<bool> ProgressBar::SetLinear(std::int64_t level, std::int64_t current, std::int64_t max, bool reset,
                                          bool load) {
  SetAudioSource();
  engine::Slider* slider = Linear.Bar;
  if (slider) {
    // Goals are fractions, so the range must be 0 to 1 before a value is set.
    UnitRange(*slider);
    if (reset) slider->SetValue(0);
  }
  if (Linear.Level) Linear.Level->SetText(std::to_string(level));
  LinearRun run;
  // Without a slider this stays 0 and writes do nothing, so for a goal above 0.01 the count climbs
  // until frameLimit ends the run.
  run.read = [slider] { return slider ? slider->value() : 0.f; };
  run.write = [slider](float v) {
    if (slider) slider->SetValue(v);
  };
  // Past the maximum the bar is full and the count goes on.
  run.goal = static_cast<float>(Fraction(static_cast<double>(current), static_cast<double>(max)));
  run.speed = kSlideSpeed;
  run.frameLimit = kSlideFrames;
  run.count = Linear.Progress;
  run.effect = Linear.Effect;
  run.current = current;
  run.max = max;
  return StartLinear(std::move(run), load);
}

}  // namespace Game::UI
