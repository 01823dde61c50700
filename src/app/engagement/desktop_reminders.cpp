/*
 * Create registers the component as the queue's presenter. From then on due reminders come back
 * through Present whenever Start or the Watch coroutine calls DeliverDue, and Present tries the
 * notifier first and the toast second.
 */
#include "app/engagement/desktop_reminders.h"

#include <spdlog/spdlog.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"

DesktopReminders& DesktopReminders::Create(platform::DesktopNotifications& pending,
                                           std::function<void(const std::string&)> toast) {
  engine::GameObject& holder = engine::Engine::current().scenes().persistent().CreateObject("");
  auto& reminders = holder.AddComponent<DesktopReminders>();
  reminders.pending_ = &pending;
  reminders.toast_ = std::move(toast);
  reminders.notifier_ = platform::FreedesktopNotifier::Connect("نیسو");
  // The lambda keeps a reference to this component, so OnDestroy has to clear it before the
  // component is gone.
  pending.SetPresenter([&reminders](const platform::DesktopNotifications::Pending& p) { reminders.Present(p); });
  return reminders;
}

void DesktopReminders::OnDestroy() {
  // pending_ is not owned; the queue must outlive this component, as this call still uses it.
  if (pending_) pending_->SetPresenter(nullptr);
}

void DesktopReminders::Start() {
  pending_->DeliverDue();
  StartCoroutine(Watch());
}

engine::Routine DesktopReminders::Watch() {
  for (;;) {
    co_await engine::WaitSecondsRealtime{kCheckSeconds};
    pending_->DeliverDue();
  }
}

void DesktopReminders::Present(const platform::DesktopNotifications::Pending& reminder) {
  std::string error;
  // A null notifier_ skips straight to the toast, without the warning kept for a failed Show.
  if (notifier_ && notifier_->Show(reminder.title, reminder.text, error)) {
    spdlog::info("[Notifications] #{} shown by the desktop: {} / {}", reminder.id, reminder.title, reminder.text);
    return;
  }
  if (notifier_) spdlog::warn("[Notifications] the desktop's notification service failed ({}): a toast", error);
  if (toast_) toast_(reminder.title + " · " + reminder.text);
}
