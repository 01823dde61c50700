// The desktop stand-in of the push messaging service: a fixed local token, topics remembered in memory,
// messages injected by tests or tools through Deliver().
#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/notifications.h"

namespace platform {

class DesktopPush final : public PushMessaging {
 public:
  static constexpr const char* kToken = "niso-desktop-local-token";

  NotifyResult CheckDependencies(std::string& status) override;
  void SetAutoInitEnabled(bool enabled) override { autoInit_ = enabled; }
  NotifyResult RequestToken(std::function<void(const std::string& token)> done) override;
  void SetTokenHook(std::function<void(const std::string& token)> hook) override { tokenHook_ = std::move(hook); }
  void SetMessageHook(std::function<void(const PushMessage&)> hook) override { messageHook_ = std::move(hook); }
  NotifyResult Subscribe(std::string_view topic) override;
  NotifyResult Unsubscribe(std::string_view topic) override;

  const std::set<std::string, std::less<>>& Topics() const { return topics_; }
  bool AutoInitEnabled() const { return autoInit_; }
  // Hands a message to the message hook, as if the service had received it.
  void Deliver(const PushMessage& message);

 private:
  bool autoInit_ = false;
  std::set<std::string, std::less<>> topics_;
  std::function<void(const std::string&)> tokenHook_;
  std::function<void(const PushMessage&)> messageHook_;
};

}  // namespace platform
