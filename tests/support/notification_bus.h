// A private session bus of the test's own with python's dbusmock acting as the desktop's
// notification service; every Notify call it receives is written to a log file.
#pragma once

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace niso_test {

class NotificationBus {
 public:
  static constexpr const char* kPython = "/usr/bin/python3";

  // Why a bus cannot be had on this machine, or empty.
  static std::string Missing() {
    if (std::system("command -v dbus-daemon >/dev/null 2>&1") != 0) return "no dbus-daemon (scripts/deps installs it)";
    if (std::system((std::string(kPython) + " -c 'import dbusmock' >/dev/null 2>&1").c_str()) != 0)
      return "no python3-dbusmock (scripts/deps installs it)";
    return {};
  }

  explicit NotificationBus(const std::filesystem::path& folder) : log_(folder / "notify.log") {
    const std::string daemon = Output("dbus-daemon --session --fork --print-address=1 --print-pid=1");
    std::istringstream lines(daemon);
    std::getline(lines, address_);
    lines >> daemonPid_;
    if (address_.empty() || daemonPid_ <= 0) return;
    mockPid_ = std::stoi("0" + Output("DBUS_SESSION_BUS_ADDRESS='" + address_ + "' " + kPython +
                                      " -m dbusmock --template notification_daemon -l " + log_.string() +
                                      " >/dev/null 2>&1 & echo $!"));
    // The service is there once its name has an owner.
    for (int i = 0; i < 100 && !ready_; ++i) {
      ready_ = Output("DBUS_SESSION_BUS_ADDRESS='" + address_ +
                      "' dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
                      "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null")
                   .find("boolean true") != std::string::npos;
      if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  ~NotificationBus() {
    if (mockPid_ > 0) ::kill(mockPid_, SIGTERM);
    if (daemonPid_ > 0) ::kill(daemonPid_, SIGTERM);
  }
  NotificationBus(const NotificationBus&) = delete;
  NotificationBus& operator=(const NotificationBus&) = delete;

  bool ready() const { return ready_; }
  // The environment a program is started with to see this bus.
  std::string Env() const { return "env DBUS_SESSION_BUS_ADDRESS='" + address_ + "' "; }
  // The Notify calls the service received, one a line: `... Notify "app" 0 "" "title" "text" [] {} -1`.
  std::string Calls() const {
    std::ifstream in(log_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  static std::string Output(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
  }

  std::filesystem::path log_;
  std::string address_;
  int daemonPid_ = 0;
  int mockPid_ = 0;
  bool ready_ = false;
};

}  // namespace niso_test
