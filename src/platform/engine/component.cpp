/*
 * Ties a component to its owner's activation and to the current routine scheduler. Routines and
 * delayed calls are handed over together with the owner; without a scheduler, starting returns 0
 * and stopping does nothing.
 */
#include "platform/engine/component.h"

#include <spdlog/spdlog.h>

#include "platform/engine/game_object.h"
#include "platform/engine/routine_scheduler.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes and no hook runs.
  if (owner_ && owner_->activeInHierarchy()) {
    if (enabled)
      OnEnable();
    else
      OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) {
  RoutineScheduler* s = RoutineScheduler::current();
  if (!s || !owner_) return 0;
  if (!owner_->activeInHierarchy()) {
    spdlog::warn("routine not started: '{}' is inactive", owner_->Path());
    return 0;
  }
  return s->Start(std::move(routine), owner_);
}

void Component::StopCoroutine(RoutineId id) {
  if (RoutineScheduler* s = RoutineScheduler::current()) s->Stop(id);
}

void Component::StopAllCoroutines() {
  if (RoutineScheduler* s = RoutineScheduler::current()) s->StopOwnedBy(owner_, false);
}

CallId Component::Invoke(std::function<void()> action, float seconds, bool unscaled) {
  RoutineScheduler* s = RoutineScheduler::current();
  if (!s) return 0;
  // Unlike StartCoroutine, this does not check that the owner is active.
  return s->Invoke(owner_, std::move(action), seconds, unscaled);
}

void Component::CancelInvoke(CallId id) {
  if (RoutineScheduler* s = RoutineScheduler::current()) s->CancelInvoke(id);
}

}  // namespace engine
