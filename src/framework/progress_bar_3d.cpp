/*
 * Shows a value as the width of a sprite inside its root. GoalWidth turns the value into a width,
 * SetWidth applies it and shifts the bar so that its growing edge's opposite side stays put, and
 * Margin recovers the gap on that side from the current geometry. Size and position must therefore
 * change together, as SetWidth does it.
 */
#include "framework/progress_bar_3d.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/time.h"

namespace Game::UI {

namespace {

constexpr int kGrowFrames = 500;

engine::GameObject* ObjectOf(engine::Image* image) { return image ? &image->gameObject() : nullptr; }

// A real the caller passed, as a whole number the count can show.
std::int64_t Whole(double v) {
  // Just under the 64-bit limit of about 9.22e18, since casting a larger double is undefined.
  // Clamp would let NaN through, so it is caught first.
  constexpr double top = 9.2e18;
  return std::isnan(v) ? 0 : static_cast<std::int64_t>(std::clamp(v, -top, top));
}

}  // namespace

void ProgressBar3D::Start() {
  ProgressBarBase::Start();
  timer = engine::Time::time;
}

void ProgressBar3D::Update() {
  // At 2.5 seconds after Start, 3.5 of 6 remain: the bar takes 3.5 / 6 of its room and the count
  // reads 6/4.
  if (Countdown) SetLinear(timer - engine::Time::time + kCountdownSeconds, kCountdownSeconds);
}

bool ProgressBar3D::GrowsFromRight() const { return Linear.Bar && Linear.Bar->gameObject().anchor.x > 0; }

float ProgressBar3D::Margin() const {
  const engine::GameObject* bar = ObjectOf(Linear.Bar);
  const engine::GameObject* root = ObjectOf(Linear.BarRoot);
  if (!bar || !root) return 0;
  const float rootWidth = root->size.x;
  // Measured from the root's middle: a root 200 wide with anchor -0.5, localPosition 30 and width
  // 40 gives a centre of -70, a left edge of -90 and a margin of 10.
  const float centre = bar->anchor.x * rootWidth + bar->localPosition.x;
  return GrowsFromRight() ? rootWidth / 2 - (centre + bar->size.x / 2) : (centre - bar->size.x / 2) + rootWidth / 2;
}

float ProgressBar3D::GoalWidth(double current, double max) const {
  const engine::GameObject* root = ObjectOf(Linear.BarRoot);
  if (!root) return 0;
  // Keeps the same margin at the far end: 200 - 2 * 10 = 180, so a half-full bar is 90 wide.
  const float room = std::max(root->size.x - 2 * Margin(), 0.f);
  return static_cast<float>(Fraction(current, max)) * room;
}

float ProgressBar3D::Width() const { return Linear.Bar ? Linear.Bar->gameObject().size.x : 0; }

void ProgressBar3D::SetWidth(float width) {
  engine::GameObject* bar = ObjectOf(Linear.Bar);
  const engine::GameObject* root = ObjectOf(Linear.BarRoot);
  if (!bar || !root) return;
  width = std::max(width, 0.f);
  const float rootWidth = root->size.x;
  // Read before the width changes, since it is worked out from the old size and position.
  const float margin = Margin();
  const float centre = GrowsFromRight() ? rootWidth / 2 - margin - width / 2 : -rootWidth / 2 + margin + width / 2;
  bar->size.x = width;
  // For width 90 and margin 10 the centre is -100 + 10 + 45 = -45 and localPosition becomes -45 +
  // 100 = 55, which leaves the left edge at -90.
  bar->localPosition.x = centre - bar->anchor.x * rootWidth;
}

void ProgressBar3D::SetLinear(double current, double max) {
  SetWidth(GoalWidth(current, max));
  // A countdown past its end reads 0, not a negative count.
  ShowCount(Linear.Progress, Whole(std::nearbyint(max)), Whole(std::ceil(std::max(current, 0.0))));
}

engine::Task<bool> ProgressBar3D::SetLinear(std::int64_t level, std::int64_t current, std::int64_t max, bool reset,
                                            bool load) {
  SetAudioSource();
  if (reset) SetWidth(0);
  if (Linear.Level) Linear.Level->SetText(std::to_string(level));
  LinearRun run;
  run.read = [this] { return Width(); };
  run.write = [this](float width) { SetWidth(width); };
  run.goal = GoalWidth(static_cast<double>(current), static_cast<double>(max));
  run.speed = WidthSpeed;
  run.frameLimit = kGrowFrames;
  run.count = Linear.Progress;
  run.effect = Linear.Effect;
  run.current = current;
  run.max = max;
  return StartLinear(std::move(run), load);
}

}  // namespace Game::UI
