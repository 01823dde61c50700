// Answers of the ad networks, handed back later on the main thread through the engine's delayed
// calls (unscaled time, so a paused game still gets them). Answers still pending when their sender
// goes away are dropped, so a late callback never reaches a dead network.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>

namespace platform {

class SimAdDelivery {
 public:
  SimAdDelivery() = default;
  SimAdDelivery(const SimAdDelivery&) = delete;
  SimAdDelivery& operator=(const SimAdDelivery&) = delete;

  // Runs `action` after `seconds` (0: in this frame's delayed calls, never inside the caller).
  void Post(float seconds, std::function<void()> action);
  // The same function, doing nothing once this object is gone: for callbacks handed to others.
  template <typename... Args>
  std::function<void(Args...)> Guard(std::type_identity_t<std::function<void(Args...)>> action) const {
    return [alive = std::weak_ptr<char>(alive_), action = std::move(action)](Args... args) {
      if (!alive.expired()) action(args...);
    };
  }

 private:
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace platform
