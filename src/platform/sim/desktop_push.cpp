/*
 * Stands in for push messaging without a network: requests are answered at once, and hooks run
 * inside the call that triggers them.
 */
#include "platform/sim/desktop_push.h"

namespace platform {

NotifyResult DesktopPush::CheckDependencies(std::string& status) {
  status = "Available";
  return NotifyResult::Ok();
}

// The caller's callback runs before the token hook, both before this returns, and every request
// repeats the hook.
NotifyResult DesktopPush::RequestToken(std::function<void(const std::string& token)> done) {
  if (done) done(kToken);
  if (tokenHook_) tokenHook_(kToken);
  return NotifyResult::Ok();
}

NotifyResult DesktopPush::Subscribe(std::string_view topic) {
  if (topic.empty()) return NotifyResult::Fail("empty topic");
  topics_.emplace(topic);
  return NotifyResult::Ok();
}

NotifyResult DesktopPush::Unsubscribe(std::string_view topic) {
  if (auto it = topics_.find(topic); it != topics_.end()) topics_.erase(it);
  return NotifyResult::Ok();
}

void DesktopPush::Deliver(const PushMessage& message) {
  if (messageHook_) messageHook_(message);
}

}  // namespace platform
