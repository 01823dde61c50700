#include "platform/sim/sim_ad_delivery.h"

#include <spdlog/spdlog.h>

#include "platform/engine/routine_scheduler.h"

namespace platform {

void SimAdDelivery::Post(float seconds, std::function<void()> action) {
  engine::RoutineScheduler* scheduler = engine::RoutineScheduler::current();
  if (!scheduler) {
    spdlog::error("ads: no engine running; an ad network answer is lost");
    return;
  }
  // No owner object: an answer outlives scene loads, like the network itself.
  scheduler->Invoke(nullptr, Guard<>(std::move(action)), seconds, true);
}

}  // namespace platform
