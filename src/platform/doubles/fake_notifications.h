// Recording notification schedulers and push service that can be told to fail.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/notifications.h"

namespace platform {

// The part every scheduler double shares: a book of scheduled notifications and a call log.
template <typename Scheduler>
class FakeSchedulerBook : public Scheduler {
 public:
  using Notification = typename Scheduler::Notification;
  // The failure text is built once here, so "channel" gives "channel scheduler failed", the error
  // both Schedule and Cancel return while fail is set.
  explicit FakeSchedulerBook(const char* name) : failure_(std::string(name) + " scheduler failed") {}
  NotifyResult Schedule(const Notification& n) override {
    // The check comes before any change, so a failed call leaves neither an entry in the book nor
    // a line in the log.
    if (fail) return NotifyResult::Fail(failure_);
    // An id already in the book is overwritten, while the log keeps both calls: scheduling id 7
    // twice leaves one entry and two "schedule 7" lines.
    scheduled[n.id] = n;
    log.push_back("schedule " + std::to_string(n.id));
    return NotifyResult::Ok();
  }
  NotifyResult Cancel(int id) override {
    if (fail) return NotifyResult::Fail(failure_);
    // Cancelling an id that was never scheduled erases nothing, yet it is still logged and
    // answered with Ok.
    scheduled.erase(id);
    log.push_back("cancel " + std::to_string(id));
    return NotifyResult::Ok();
  }

  bool fail = false;
  std::map<int, Notification> scheduled;
  std::vector<std::string> log;

 private:
  std::string failure_;
};

class FakeChannelScheduler final : public FakeSchedulerBook<ChannelNotificationScheduler> {
 public:
  FakeChannelScheduler() : FakeSchedulerBook("channel") {}
  NotifyResult RegisterChannelGroup(const NotificationChannelGroup& group) override {
    // Registration has its own switch, separate from fail, so a test can break channel setup while
    // Schedule and Cancel still work.
    if (failRegister) return NotifyResult::Fail("register failed");
    // Groups are appended without looking for duplicates, so registering one twice shows up as two
    // entries.
    groups.push_back(group);
    return NotifyResult::Ok();
  }
  NotifyResult RegisterChannel(const NotificationChannel& channel) override {
    if (failRegister) return NotifyResult::Fail("register failed");
    channels.push_back(channel);
    return NotifyResult::Ok();
  }
  void SetReceivedHook(std::function<void(const ReceivedNotification&)> h) override { hook = std::move(h); }
  void RequestPermission() override {
    ++permissionRequests;
    // The state stays Pending after a request until the test writes the public permission field,
    // which plays the part of the user's answer.
    permission = PermissionState::Pending;
  }
  PermissionState PermissionStatus() const override { return permission; }

  bool failRegister = false;
  PermissionState permission = PermissionState::NotRequested;
  int permissionRequests = 0;
  std::vector<NotificationChannelGroup> groups;
  std::vector<NotificationChannel> channels;
  std::function<void(const ReceivedNotification&)> hook;
};

class FakeSimpleScheduler final : public FakeSchedulerBook<SimpleNotificationScheduler> {
 public:
  FakeSimpleScheduler() : FakeSchedulerBook("simple") {}
};

class FakeNativeScheduler final : public FakeSchedulerBook<NativeNotificationScheduler> {
 public:
  FakeNativeScheduler() : FakeSchedulerBook("native") {}
};

class FakePushMessaging final : public PushMessaging {
 public:
  NotifyResult CheckDependencies(std::string& status) override {
    // The status text is filled in on both paths, so a caller can read it even when the result is
    // a failure.
    status = fail ? "UnavailableOther" : "Available";
    return fail ? NotifyResult::Fail("dependencies unavailable") : NotifyResult::Ok();
  }
  void SetAutoInitEnabled(bool enabled) override { autoInit = enabled; }
  NotifyResult RequestToken(std::function<void(const std::string&)> done) override {
    if (fail) return NotifyResult::Fail("no token");
    // The callback runs inside this call, before Ok is returned, so the caller must be ready for
    // the token by then. On failure it is not called at all.
    if (done) done(token);
    return NotifyResult::Ok();
  }
  void SetTokenHook(std::function<void(const std::string&)> h) override { tokenHook = std::move(h); }
  void SetMessageHook(std::function<void(const PushMessage&)> h) override { messageHook = std::move(h); }
  NotifyResult Subscribe(std::string_view topic) override {
    if (fail) return NotifyResult::Fail("subscribe failed");
    topics.emplace(topic);
    return NotifyResult::Ok();
  }
  NotifyResult Unsubscribe(std::string_view topic) override {
    if (fail) return NotifyResult::Fail("unsubscribe failed");
    // The set compares plain std::string keys, so erasing by value needs a string built from the
    // view.
    topics.erase(std::string(topic));
    return NotifyResult::Ok();
  }

  bool fail = false;
  bool autoInit = false;
  std::string token = "fake-token";
  std::set<std::string> topics;
  // The hooks are only stored here; a test calls them itself to imitate a token or a message
  // arriving.
  std::function<void(const std::string&)> tokenHook;
  std::function<void(const PushMessage&)> messageHook;
};

}  // namespace platform
