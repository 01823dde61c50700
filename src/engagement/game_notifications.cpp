/*
 * Offers a reminder to the channel scheduler, then the simple one, then the native one, and stops
 * at the first that accepts. Failures travel as NotifyResult values and end in the log, so the
 * caller sees a bool. The channel scheduler posts on a channel that Init registers, so Init
 * belongs before the first Send.
 */
#include "engagement/game_notifications.h"

#include <spdlog/spdlog.h>

#include "engagement/android_notifications.h"
#include "engagement/native_notifications.h"
#include "platform/service_hub.h"

namespace {

platform::NotifyResult SimpleSend(int id, const std::string& title, const std::string& text, std::int64_t seconds) {
  platform::SimpleNotificationScheduler* scheduler = platform::ServiceHub::Get().simpleNotifications;
  if (!scheduler) return platform::NotifyResult::Fail("no simple notification scheduler");
  platform::SimpleNotificationScheduler::Notification n;
  n.id = id;
  n.title = title;
  n.text = text;
  // This scheduler takes the delay itself, while the channel path turns it into a Unix time.
  n.delaySeconds = seconds;
  n.accentColor = 0xFFFFFFFF;
  return scheduler->Schedule(n);
}

// Each scheduler only knows its own notifications: a reminder one scheduler took earlier would
// otherwise stay pending beside the new one.
void CancelEverywhere(int id) {
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  // A failed cancel is logged and passed over: it stops neither the other cancels nor the new
  // reminder.
  if (!AndroidNotifications::Cancel(id)) spdlog::debug("[Notifications] channel cancel #{} failed", id);
  if (hub.simpleNotifications && !hub.simpleNotifications->Cancel(id))
    spdlog::debug("[Notifications] simple cancel #{} failed", id);
  if (!NativeNotifications::Cancel(id)) spdlog::debug("[Notifications] native cancel #{} failed", id);
}

}  // namespace

engine::Routine GameNotifications::Init(std::string_view) {
  // Init finishes only when Startup does, which includes its wait for the permission answer. The
  // hook just logs what arrives.
  co_await AndroidNotifications::Startup([](const platform::ReceivedNotification& n) {
    spdlog::info("Notification received : {}\n{}\n{}\n{}\n{}", n.id, n.number, n.title, n.text, n.channel);
  });
}

bool GameNotifications::Send(int id, const std::string& title, const std::string& text, std::int64_t seconds) {
  // This must come before scheduling, or it would remove the new reminder with the same id. It
  // also means that the old reminder is gone even if all three schedulers refuse the new one.
  CancelEverywhere(id);
  const platform::NotifyResult first = AndroidNotifications::Send(id, seconds, title, text);
  if (first) return true;
  spdlog::warn("NotificationManager = {}", first.error);
  const platform::NotifyResult second = SimpleSend(id, title, text, seconds);
  if (second) return true;
  spdlog::warn("AndroidNotifications = {}", second.error);
  const platform::NotifyResult third = NativeNotifications::Send(id, seconds, title, text);
  if (third) return true;
  spdlog::warn("AndroidNotifications = {}", third.error);
  return false;
}
