/*
 * Flies pooled icons to a target and reports each arrival. Start fills StuffQueue with hidden
 * icons; AddValues stores the callback and starts Animate, which takes an icon from the front
 * every DelayDisplay seconds, and a landed icon goes back to the end. Arrived raises the count and
 * calls back, both for landings and for icons an empty pool could not give. Flights aim at the
 * cached TargetPosition, so a target that has moved needs another TargetUpdate.
 */
#include "framework/coins_manager.h"

#include <memory>

#include "framework/moving_now.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/random.h"
#include "platform/engine/templates.h"

namespace Game::Effects {

void CoinsManager::Start() { PrepareObjects(); }

void CoinsManager::SetValueChanged(int value) {
  value_ = value;
  if (TargetUIText) TargetUIText->SetText(std::to_string(value));
}

void CoinsManager::TargetUpdate(engine::GameObject* target) {
  Target = target;
  if (Target) TargetPosition = Target->WorldPosition();
}

void CoinsManager::PrepareObjects() {
  TargetUpdate(Target);
  engine::GameObject& parent = Parent ? *Parent : gameObject();
  // Starts from the current pool size, so a repeated call only tops up: with 7 queued and
  // MaxObject 10 it adds 3. Icons in flight are not in the queue and are not counted.
  for (int i = static_cast<int>(StuffQueue.size()); i < MaxObject; ++i) {
    engine::GameObject* icon = engine::Templates::Instantiate(AnimatedObjectPrefab, parent);
    if (!icon) return;
    icon->localScale = {1, 1};
    icon->SetActive(false);
    StuffQueue.push_back(icon);
  }
}

void CoinsManager::AddValues(engine::Vec2 CurrentPosition, engine::Vec2 Scale, int Amount,
                             std::function<void(int, bool)> callback) {
  Callback = std::move(callback);
  StartCoroutine(Animate(CurrentPosition, Scale, Amount));
}

// With an amount of 3 the callback gets (1, false), (2, false) and (3, true).
void CoinsManager::Arrived(int& arrivals, int amount) {
  if (CountValue) SetValueChanged(value_ + 1);
  ++arrivals;
  if (Callback) Callback(arrivals, arrivals == amount);
}

engine::Routine CoinsManager::Animate(engine::Vec2 CurrentPosition, engine::Vec2 Scale, int Amount) {
  // Shared by the landing callbacks, since icons can still be in the air when this routine has
  // ended. Each flight has its own count.
  const auto arrivals = std::make_shared<int>(0);
  for (int i = 0; i < Amount; ++i) {
    if (StuffQueue.empty()) {
      Arrived(*arrivals, Amount);
    } else {
      engine::GameObject* icon = StuffQueue.front();
      StuffQueue.pop_front();
      MovingNow flight;
      // Random durations let icons land out of launch order, which is why arrivals are counted
      // instead of using the loop index.
      flight.Duration = engine::Random::Range(MinAnimDuration, MaxAnimDuration);
      flight.DelayDuration = DelayDuration;
      flight.Amplitude = Amplitude;
      flight.Period = Period;
      flight.EaseType = EaseType;
      flight.Spread = Spread;
      icon->localScale = Scale;
      flight.MovingAnObjectNoLocal(*icon, CurrentPosition, TargetPosition, Scale,
                                   [this, arrivals, Amount](engine::GameObject& arrived) {
                                     arrived.SetActive(false);
                                     // Back in the pool before Arrived runs, so a callback that
                                     // starts another flight can already use this icon.
                                     StuffQueue.push_back(&arrived);
                                     if (TargetCollectedEffect && Target) {
                                       // Off, then on, so an effect still active from an earlier
                                       // icon is activated afresh.
                                       TargetCollectedEffect->SetActive(false);
                                       TargetCollectedEffect->SetActive(true);
                                       if (auto* animator = Target->GetComponent<engine::Animator>())
                                         animator->Play(animator->currentState());
                                     }
                                     Arrived(*arrivals, Amount);
                                   });
    }
    co_await engine::WaitSeconds{DelayDisplay};
  }
}

}  // namespace Game::Effects
