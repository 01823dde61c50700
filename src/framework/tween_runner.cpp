#include "framework/tween_runner.h"

#include <algorithm>
#include <cmath>
#include <memory>

// tweeny uses the fixed-width integers without including their header.
#include <cstdint>
#include <tweeny/tweeny.h>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace Game::Effects {

struct TweenRunner::Active {
  Tween settings;
  tweeny::tween<float> tween;
  float waited = 0;
  bool done = false;
};

TweenRunner& TweenRunner::Of(engine::GameObject& object) {
  if (auto* runner = object.GetComponent<TweenRunner>()) return *runner;
  return object.AddComponent<TweenRunner>();
}

void TweenRunner::Add(Tween tween) {
  auto running = std::make_shared<Active>();
  const EaseKind ease = tween.ease;
  // Stepped by fractions of the whole (its durations are 16-bit milliseconds), so any length works.
  running->tween =
      tweeny::from(0.f).to(1.f).during(1000).via([ease](float p, float, float) { return Ease(ease, p); });
  running->settings = std::move(tween);
  running_.push_back(std::move(running));
}

void TweenRunner::Kill() {
  for (const std::shared_ptr<Active>& r : running_) r->done = true;
  running_.clear();
}

void TweenRunner::Update() {
  // A completion may add or kill tweens: step a copy.
  const std::vector<std::shared_ptr<Active>> now = running_;
  for (const std::shared_ptr<Active>& r : now) {
    if (r->done) continue;
    float dt = engine::Time::deltaTime;
    if (r->waited < r->settings.delay) {
      r->waited += dt;
      if (r->waited < r->settings.delay) continue;
      dt = r->waited - r->settings.delay;
    }
    const bool instant = r->settings.duration <= 0;
    const float value = instant ? 1.f : r->tween.step(dt / r->settings.duration);
    const bool finished = instant || r->tween.progress() >= 1.f;
    if (r->settings.apply) r->settings.apply(finished ? Ease(r->settings.ease, 1) : value);
    if (!finished) continue;
    r->done = true;
    std::erase(running_, r);
    if (r->settings.complete) r->settings.complete();
  }
}

}  // namespace Game::Effects
