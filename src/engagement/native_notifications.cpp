/*
 * Passes reminders to the native scheduler, looked up in the service hub at each call. Without
 * one, sending and cancelling both return a failure result.
 */
#include "engagement/native_notifications.h"

#include <algorithm>

#include "platform/service_hub.h"

namespace {
platform::NotifyResult NoNativeScheduler() { return platform::NotifyResult::Fail("no native notification scheduler"); }
}  // namespace

int NativeNotifications::Minutes(std::int64_t seconds) {
  // The division drops the remainder: 150 seconds give 2 minutes, 119 give 1, and zero or negative
  // delays are raised to 1 below.
  const std::int64_t minutes = seconds / 60;
  if (minutes < 2) return 1;
  // The cap is applied while the value is still 64 bits wide, so the narrowing to int cannot
  // overflow.
  return static_cast<int>(std::min<std::int64_t>(minutes, kMaxMinutes));
}

platform::NotifyResult NativeNotifications::Send(int id, std::int64_t seconds, const std::string& title,
                                                 const std::string& message) {
  platform::NativeNotificationScheduler* scheduler = platform::ServiceHub::Get().nativeNotifications;
  if (!scheduler) return NoNativeScheduler();
  platform::NativeNotificationScheduler::Notification n;
  n.id = id;
  n.title = title;
  n.text = message;
  n.delayMinutes = Minutes(seconds);
  return scheduler->Schedule(n);
}

platform::NotifyResult NativeNotifications::Cancel(int id) {
  platform::NativeNotificationScheduler* scheduler = platform::ServiceHub::Get().nativeNotifications;
  return scheduler ? scheduler->Cancel(id) : NoNativeScheduler();
}
