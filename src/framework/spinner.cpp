/*
 * Advances the object's rotation on unscaled time; fmod keeps the angle within one turn.
 */
#include "framework/spinner.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"

void Spinner::Update() {
  float& angle = gameObject().localRotation;
  angle = std::fmod(angle + degreesPerSecond * engine::Time::unscaledDeltaTime, 360.f);
}
