/*
 * Registers the notification channel, asks for the permission to post, and schedules or cancels
 * reminders by id. The scheduler is fetched from the service hub on each call, and its absence
 * comes back as a failed result, or as a warning in Startup. Send posts on the channel that
 * Startup registers and does not look at the permission answer.
 */
#include "engagement/android_notifications.h"

#include <spdlog/spdlog.h>

#include "platform/engine/time.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

namespace {
platform::NotifyResult Missing() { return platform::NotifyResult::Fail("no channel notification scheduler"); }
platform::ChannelNotificationScheduler* Scheduler() { return platform::ServiceHub::Get().channelNotifications; }
}  // namespace

engine::Routine AndroidNotifications::Startup(std::function<void(const platform::ReceivedNotification&)> onReceived) {
  platform::ChannelNotificationScheduler* scheduler = Scheduler();
  if (!scheduler) {
    spdlog::warn("AndroidNotificationsStartup {}", Missing().error);
    co_return;
  }
  platform::NotifyResult registered =
      scheduler->RegisterChannelGroup({.id = "Main", .name = "Main notifications"});
  // The channel names its group, so the group goes first and its failure skips the channel. The
  // one warning below reports whichever failed, and the start-up still goes on to the hook and the
  // permission request.
  if (registered)
    registered = scheduler->RegisterChannel({.id = kChannelId,
                                             .name = "Default Channel",
                                             .description = "Generic notifications",
                                             .importance = 3,
                                             .group = "Main"});
  if (!registered) spdlog::warn("AndroidNotificationsStartup {}", registered.error);
  scheduler->SetReceivedHook(std::move(onReceived));

  RequestNotificationPermission();
  // The deadline is fixed once, before the wait: a request made at 12 s is given up at 42 s.
  const float giveUp = engine::Time::unscaledTime + kPermissionWaitSeconds;
  // The coroutine keeps this raw pointer across frames, so the scheduler must outlive the wait.
  co_await engine::WaitUntil{[scheduler, giveUp] {
    return scheduler->PermissionStatus() != platform::PermissionState::Pending || engine::Time::unscaledTime >= giveUp;
  }};
  // The wait ends on an answer or on the deadline; a status still pending tells that it was the
  // deadline.
  if (scheduler->PermissionStatus() == platform::PermissionState::Pending)
    spdlog::warn("[Notifications] no answer to the permission request after {} s", kPermissionWaitSeconds);
}

void AndroidNotifications::RequestNotificationPermission() {
  if (platform::ChannelNotificationScheduler* scheduler = Scheduler()) scheduler->RequestPermission();
}

platform::NotifyResult AndroidNotifications::Send(int id, std::int64_t seconds, const std::string& title,
                                                  const std::string& message) {
  platform::ChannelNotificationScheduler* scheduler = Scheduler();
  const platform::Clock* clock = platform::ServiceHub::Get().clock;
  // Without a clock there is no fire time to compute, so that case fails in the same way as a
  // missing scheduler.
  if (!scheduler || !clock) return Missing();
  platform::ChannelNotificationScheduler::Notification n;
  n.id = id;
  n.channel = kChannelId;
  n.title = title;
  n.text = message;
  // A Unix time: a local-time sum would move the reminder across a clock change.
  n.fireTime = clock->NowUnix() + seconds;
  n.bigTextStyle = true;
  return scheduler->Schedule(n);
}

platform::NotifyResult AndroidNotifications::Cancel(int id) {
  platform::ChannelNotificationScheduler* scheduler = Scheduler();
  return scheduler ? scheduler->Cancel(id) : Missing();
}
