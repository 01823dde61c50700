#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/routine.h"
#include "platform/notifications.h"

// The first scheduler: the platform's channel-based local notifications.
class AndroidNotifications {
 public:
  static constexpr const char* kChannelId = "channel_id";
  // A permission request the platform never answers must not hold the start-up for the whole run.
  static constexpr float kPermissionWaitSeconds = 30;

  // Registers the channel and the received hook, then asks for the permission to post and waits for
  // the answer (checked once per frame, at most kPermissionWaitSeconds). The answer is not used.
  static engine::Routine Startup(std::function<void(const platform::ReceivedNotification&)> onReceived);
  static void RequestNotificationPermission();
  static platform::NotifyResult Send(int id, std::int64_t seconds, const std::string& title, const std::string& message);
  static platform::NotifyResult Cancel(int id);
};
