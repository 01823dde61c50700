#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/sim/desktop_notifications.h"
#include "platform/sim/freedesktop_notifier.h"

// Shows the desktop's reminders when they fall due: those that fell due while the game was closed
// at the start, the others while it runs (checked every second of the run's clock). They go to the
// desktop's notification service; without a session bus, or when the service refuses, to the toast.
class DesktopReminders : public engine::Component {
 public:
  static constexpr float kCheckSeconds = 1;

  // Created in the persistent scene of the current engine.
  static DesktopReminders& Create(platform::DesktopNotifications& pending, std::function<void(const std::string&)> toast);

  void Start() override;
  void OnDestroy() override;

 private:
  void Present(const platform::DesktopNotifications::Pending& reminder);
  engine::Routine Watch();

  platform::DesktopNotifications* pending_ = nullptr;
  std::unique_ptr<platform::FreedesktopNotifier> notifier_;
  std::function<void(const std::string&)> toast_;
};
