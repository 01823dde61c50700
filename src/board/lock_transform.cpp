/*
 * Update cancels the parent's turn: the target's local angle is the wanted world angle minus the
 * parent's, with vecTarget.z negated because it counts the other way.
 */
#include "board/lock_transform.h"

#include <cmath>

#include "platform/engine/game_object.h"

namespace {
// Clockwise degrees, the engine's sense of rotation.
float WorldRotation(const engine::GameObject* o) {
  if (!o) return 0;
  const engine::Affine m = o->WorldMatrix();
  return std::atan2(m.b, m.a) * 180.f / 3.14159265358979f;
}
}  // namespace

void LockTransform::Update() {
  // With vecTarget.z 30 and a parent turned 90 clockwise, the local angle is -120, which adds up
  // to -30 clockwise, the wanted 30 counter-clockwise.
  if (target) target->localRotation = -vecTarget.z - WorldRotation(target->parent());
  if (target2) target2->SetWorldPosition({vecTarget.x, vecTarget.y});
}
