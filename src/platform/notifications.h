// Local notifications and push messaging. The game tries three schedulers in turn, falling back
// to the next when one fails: a channel-based one (`AndroidNotifications`), a simple local notification
// library, and a native toolkit's notifications (`NativeNotifications`). Separately, a push messaging
// service gives a device token, topics and a message hook.
// The desktop stand-ins (pending notifications in notifications.json) live in sim/; doubles in doubles/.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// The outcome of a platform call that may fail; `error` says why (the game logs it).
struct NotifyResult {
  bool ok = true;
  std::string error;
  static NotifyResult Ok() { return {}; }
  static NotifyResult Fail(std::string why) { return {false, std::move(why)}; }
  explicit operator bool() const { return ok; }
};

struct NotificationChannelGroup {
  std::string id;    // "Main"
  std::string name;  // "Main notifications"
};

struct NotificationChannel {
  std::string id;           // "channel_id"
  std::string name;         // "Default Channel"
  std::string description;  // "Generic notifications"
  int importance = 3;       // 3 = default
  std::string group;        // "Main"
};

// A notification that arrived while the game runs (the received hook).
struct ReceivedNotification {
  int id = 0;
  int number = 0;
  std::string title;
  std::string text;
  std::string channel;
};

enum class PermissionState { NotRequested, Pending, Granted, Denied };

// The first back end: a channel-based scheduler.
class ChannelNotificationScheduler {
 public:
  struct Notification {
    int id = 0;
    std::string channel;         // "channel_id"
    std::string title;
    std::string text;
    std::int64_t fireTime = 0;   // Unix seconds (the game's wall clock now + delay)
    bool bigTextStyle = true;    // the expanded-text style
  };

  virtual ~ChannelNotificationScheduler() = default;
  virtual NotifyResult RegisterChannelGroup(const NotificationChannelGroup& group) = 0;
  virtual NotifyResult RegisterChannel(const NotificationChannel& channel) = 0;
  virtual void SetReceivedHook(std::function<void(const ReceivedNotification&)> hook) = 0;
  // Starts the permission request; the game then checks PermissionStatus once per frame while Pending.
  virtual void RequestPermission() = 0;
  virtual PermissionState PermissionStatus() const = 0;
  // Scheduling an id that is pending replaces it.
  virtual NotifyResult Schedule(const Notification& notification) = 0;
  virtual NotifyResult Cancel(int id) = 0;
};

// The second back end: a simple local notification library.
class SimpleNotificationScheduler {
 public:
  struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    std::int64_t delaySeconds = 0;
    std::string icon = "app_icon";
    std::uint32_t accentColor = 0xFFFFFFFF;  // ARGB; the game uses white
  };

  virtual ~SimpleNotificationScheduler() = default;
  virtual NotifyResult Schedule(const Notification& notification) = 0;
  virtual NotifyResult Cancel(int id) = 0;
};

// The third back end: the native toolkit's local notifications (delay in whole minutes).
class NativeNotificationScheduler {
 public:
  struct Notification {
    int id = 0;
    std::string title;
    std::string text;
    int delayMinutes = 1;
    std::string sound = "default_sound";
    bool vibrate = true;
    std::string smallIcon = "ic_notification";
    std::string largeIcon = "ic_notification_large";
  };

  virtual ~NativeNotificationScheduler() = default;
  virtual NotifyResult Schedule(const Notification& notification) = 0;
  virtual NotifyResult Cancel(int id) = 0;  // "clear"
};

// A notification that is scheduled and not yet shown.
struct PendingNotification {
  int id = 0;
  std::string title;
  std::string text;
  std::int64_t due = 0;  // Unix seconds
};

// The notifications pending on the device, whichever scheduler took them (the driver's snapshot).
class PendingNotificationList {
 public:
  virtual ~PendingNotificationList() = default;
  // Sorted by due time, then id.
  virtual std::vector<PendingNotification> PendingNotifications() const = 0;
};

struct PushMessage {
  std::string from;
  std::string messageId;
  std::map<std::string, std::string> data;
};

// The push messaging service (`PushInit`).
class PushMessaging {
 public:
  virtual ~PushMessaging() = default;
  // Checks and fixes the service's dependencies; the text is the status ("Available" when usable).
  virtual NotifyResult CheckDependencies(std::string& status) = 0;
  virtual void SetAutoInitEnabled(bool enabled) = 0;
  // Asks for the device token; the callback runs with it (on the main thread, possibly at once).
  virtual NotifyResult RequestToken(std::function<void(const std::string& token)> done) = 0;
  virtual void SetTokenHook(std::function<void(const std::string& token)> hook) = 0;
  virtual void SetMessageHook(std::function<void(const PushMessage&)> hook) = 0;
  virtual NotifyResult Subscribe(std::string_view topic) = 0;
  virtual NotifyResult Unsubscribe(std::string_view topic) = 0;
};

}  // namespace platform
