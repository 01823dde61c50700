// Shows a notification through the desktop's notification service (org.freedesktop.Notifications on
// the session bus), with libdbus directly. Without a session bus in the environment there is none:
// libdbus would otherwise start a bus of its own through X11, which shows nothing.
#pragma once

#include <memory>
#include <string>

struct DBusConnection;

namespace platform {

class FreedesktopNotifier {
 public:
  static constexpr int kTimeoutMs = 2000;

  // None when DBUS_SESSION_BUS_ADDRESS is unset or the bus does not answer (with a log line).
  static std::unique_ptr<FreedesktopNotifier> Connect(const std::string& appName);
  ~FreedesktopNotifier();
  FreedesktopNotifier(const FreedesktopNotifier&) = delete;
  FreedesktopNotifier& operator=(const FreedesktopNotifier&) = delete;

  // False, with the reason in `error`, when the service is missing or refuses the call. The text is
  // shown as it is written, also by a service that reads the body as markup.
  bool Show(const std::string& title, const std::string& text, std::string& error);

 private:
  FreedesktopNotifier(DBusConnection* connection, std::string appName);
  // Whether the service reads a body as markup ("body-markup" among its capabilities); a service that
  // does not say is taken to.
  bool ReadsBodyMarkup();

  DBusConnection* connection_;
  std::string appName_;
  bool bodyMarkup_ = true;
};

}  // namespace platform
