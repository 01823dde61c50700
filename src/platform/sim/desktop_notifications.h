// The desktop stand-in of the three notification schedulers. Pending notifications are kept in one JSON file
// (notifications.json in the user data folder), rewritten atomically after every change, so they survive
// restarts:  [{"id":10,"title":"...","text":"...","fire_time":1798020000,"backend":"channel"}, ...]
// Ids are shared by the three back ends: scheduling an id again (through any of them) replaces it.
// Each back end can be switched to failing, to exercise the game's fallback chain. A notification whose
// time has come is handed to the presenter (the desktop's notification service, or a toast).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/notifications.h"

namespace platform {

class Clock;

class DesktopNotifications final : public PendingNotificationList {
 public:
  enum class Backend { Channel, Simple, Native };
  struct Pending {
    int id = 0;
    std::string title;
    std::string text;
    std::int64_t fireTime = 0;  // Unix seconds
    std::string backend;        // "channel", "simple", "native"
    std::string channel;        // channel id (channel back end only)
  };

  // What a notification shows: the game's own are far shorter, so a longer one in the file is not
  // the game's and is dropped when the file is read.
  static constexpr std::size_t kMaxTitleBytes = 200;
  static constexpr std::size_t kMaxTextBytes = 1000;

  using Presenter = std::function<void(const Pending&)>;

  DesktopNotifications(const std::filesystem::path& file, const Clock& clock);
  ~DesktopNotifications() override;

  ChannelNotificationScheduler& Channel();
  SimpleNotificationScheduler& Simple();
  NativeNotificationScheduler& Native();

  void SetFailing(Backend backend, bool failing);
  // Pending notifications, sorted by fire time then id.
  std::vector<Pending> List() const;
  std::optional<Pending> Find(int id) const;
  std::vector<PendingNotification> PendingNotifications() const override;
  // Shows each notification DeliverDue fires, as the device would.
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  // Removes the notifications whose time has come, shows each through the presenter and hands it to the
  // channel back end's received hook (the game logs them). Returns how many fired.
  int DeliverDue();
  const std::filesystem::path& File() const { return file_; }

 private:
  class ChannelImpl;
  class SimpleImpl;
  class NativeImpl;
  friend class ChannelImpl;
  friend class SimpleImpl;
  friend class NativeImpl;

  NotifyResult Put(Pending pending);
  NotifyResult Remove(int id);
  void Load();
  bool Save() const;
  bool Failing(Backend backend) const { return failing_.count(backend) > 0; }

  std::filesystem::path file_;
  const Clock& clock_;
  std::vector<Pending> pending_;
  std::set<Backend> failing_;
  Presenter presenter_;
  std::unique_ptr<ChannelImpl> channel_;
  std::unique_ptr<SimpleImpl> simple_;
  std::unique_ptr<NativeImpl> native_;
};

}  // namespace platform
