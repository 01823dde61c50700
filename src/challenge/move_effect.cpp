#include "challenge/move_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "level/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace {

constexpr float kRestSeconds = 0.15f;
constexpr float kTurnFactor = 100;
// Close enough to count as landed, in world units.
constexpr float kLandingDistance = 0.2f;
constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

}  // namespace

void MoveEffect::Update() {
  if (!endPosition || engine::Time::time - timerFor < kRestSeconds) return;
  const float unit = GameManager::worldUnit;
  const float dt = engine::Time::deltaTime;
  engine::Vec2 at = gameObject().WorldPosition();
  const float radians = heading / kDegrees;
  at += engine::Vec2{std::cos(radians), std::sin(radians)} * (speed * unit * dt);
  gameObject().SetWorldPosition(at);

  const engine::Vec2 toTarget = endPosition->WorldPosition() - at;
  const float distance = toTarget.Length() / unit;
  if (distance < kLandingDistance) {
    engine::GameObject* target = endPosition;
    endPosition = nullptr;
    gameObject().SetActive(false);
    if (GameManager::Core) GameManager::Core->PointLanded(*target, engine::Time::time - timerFor);
    return;
  }
  // Turning toward the target, the closer the sharper, so that a point never circles it.
  float wanted = std::atan2(toTarget.y, toTarget.x) * kDegrees - heading;
  wanted = std::remainder(wanted, 360.f);
  heading += wanted * std::min(1.f, kTurnFactor / std::max(distance, 1e-3f) * dt);
}
