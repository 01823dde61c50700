/*
 * Keeps calls in the order they were added and runs them one after another, passing over those
 * whose target is gone.
 */
#include "framework/event_list.h"

#include <spdlog/spdlog.h>

namespace Game::Events {

void EventList::AddListener(std::function<void()> call, std::function<bool()> targetExists) {
  listeners_.push_back({std::move(call), std::move(targetExists)});
}

void EventList::Invoke(const std::string& owner) const {
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    const Listener& l = listeners_[i];
    // Without a targetExists check the call counts as runnable; the logged id is the index from 0.
    if (l.targetExists && !l.targetExists()) {
      spdlog::error("Error In Event {} Id {}, is Null!", owner, i);
      continue;
    }
    if (l.call) l.call();
  }
}

}  // namespace Game::Events
