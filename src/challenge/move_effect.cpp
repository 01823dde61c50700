#include "challenge/move_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

namespace {

constexpr float kRestSeconds = 0.15f;
constexpr float kTurnFactor = 100;
// A flying point's unit on the canvas: its speeds of 30 and more cross the screen in about a second.
constexpr float kUnit = 20;
// Close enough to count as landed, in units.
constexpr float kLandingDistance = 2;
constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

}  // namespace

void MoveEffect::Update() {
  if (!endPosition || engine::Time::time - timerFor < kRestSeconds) return;
  const float dt = engine::Time::deltaTime;
  engine::Vec2 at = gameObject().WorldPosition();
  const float step = speed * dt;
  // A point that would fly past its target this frame has landed, or it would circle it.
  if ((endPosition->WorldPosition() - at).Length() / kUnit < std::max(kLandingDistance, step)) {
    engine::GameObject* target = endPosition;
    endPosition = nullptr;
    gameObject().SetActive(false);
    if (landed) landed(*target, engine::Time::time - timerFor);
    return;
  }
  const float radians = heading / kDegrees;
  at += engine::Vec2{std::cos(radians), std::sin(radians)} * (step * kUnit);
  gameObject().SetWorldPosition(at);
  const engine::Vec2 toTarget = endPosition->WorldPosition() - at;
  const float distance = toTarget.Length() / kUnit;
  // Turning toward the target, the closer the sharper, so that a point never circles it.
  float wanted = std::atan2(toTarget.y, toTarget.x) * kDegrees - heading;
  wanted = std::remainder(wanted, 360.f);
  heading += wanted * std::min(1.f, kTurnFactor / std::max(distance, 1e-3f) * dt);
}
