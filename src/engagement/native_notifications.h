#pragma once

#include <cstdint>
#include <string>

#include "platform/notifications.h"

// The third scheduler: the native toolkit's local notifications, which count in whole minutes.
class NativeNotifications {
 public:
  static constexpr int kMaxMinutes = 130000;

  // The delay the toolkit is given for `seconds`: whole minutes, at least 1, at most kMaxMinutes.
  static int Minutes(std::int64_t seconds);
  static platform::NotifyResult Send(int id, std::int64_t seconds, const std::string& title, const std::string& message);
  static platform::NotifyResult Cancel(int id);
};
