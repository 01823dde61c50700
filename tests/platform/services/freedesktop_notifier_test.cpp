// The desktop's notification service as the notifier meets it: a private session bus with a service
// of the test's own on it, which says whether it reads a body as markup and keeps what it is sent.
#include <dbus/dbus.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/sim/freedesktop_notifier.h"

namespace {

using platform::FreedesktopNotifier;

// Construction starts the daemon, claims the name and launches the serving thread in that order,
// and the destructor undoes it in reverse. While the thread runs it is the connection's sole user,
// so the connection itself needs no lock; the list of received notifications crosses threads and
// is guarded by the mutex.
class NotificationService {
 public:
  struct Shown {
    std::string summary, body;
  };

  // Each early return leaves `ready_` false and no thread running. The destructor checks what was
  // really acquired, so a half-built service can still be destroyed.
  explicit NotificationService(std::vector<std::string> capabilities) : capabilities_(std::move(capabilities)) {
    FILE* daemon = popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!daemon) return;
    char line[512];
    std::string out;
    while (fgets(line, sizeof line, daemon)) out += line;
    pclose(daemon);
    std::istringstream lines(out);
    // The daemon prints its address on the first line and its process id on the second, which is
    // the order they are read back in.
    std::getline(lines, address);
    lines >> daemonPid_;
    if (address.empty() || daemonPid_ <= 0) return;
    // A private connection is not shared with other libdbus users in this process. Opened by
    // address, it must be registered by hand before it may ask for a name.
    connection_ = dbus_connection_open_private(address.c_str(), nullptr);
    if (!connection_ || !dbus_bus_register(connection_, nullptr)) return;
    // Owned before any notifier looks for it.
    if (dbus_bus_request_name(connection_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, nullptr) !=
        DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
      return;
    ready_ = true;
    thread_ = std::thread([this] { Serve(); });
  }
  ~NotificationService() {
    stop_ = true;
    // The thread has to be joined before the connection closes, since `Serve` reads from it until
    // it sees the flag.
    if (thread_.joinable()) thread_.join();
    if (connection_) {
      dbus_connection_close(connection_);
      dbus_connection_unref(connection_);
    }
    // The daemon forked away from the shell that `popen` ran, so `pclose` did not end it; its
    // process id is the only hold on it.
    if (daemonPid_ > 0) ::kill(daemonPid_, SIGTERM);
  }

  bool ready() const { return ready_; }
  // Returns a copy, so the caller can inspect it without the lock while the thread goes on
  // appending.
  std::vector<Shown> Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

  std::string address;

 private:
  void Serve() {
    // The 20 ms wait bounds how long a stop request goes unnoticed; a lost connection ends the
    // loop too.
    while (!stop_ && dbus_connection_read_write(connection_, 20)) {
      while (DBusMessage* call = dbus_connection_pop_message(connection_)) {
        Answer(call);
        dbus_message_unref(call);
      }
    }
  }
  void Answer(DBusMessage* call) {
    const char* iface = "org.freedesktop.Notifications";
    DBusMessage* reply = nullptr;
    if (dbus_message_is_method_call(call, iface, "GetCapabilities")) {
      reply = dbus_message_new_method_return(call);
      DBusMessageIter args, list;
      dbus_message_iter_init_append(reply, &args);
      // The element type is given up front, so even an empty capability list would go out as a
      // well-formed array of strings.
      dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &list);
      for (const std::string& capability : capabilities_) {
        const char* text = capability.c_str();
        dbus_message_iter_append_basic(&list, DBUS_TYPE_STRING, &text);
      }
      dbus_message_iter_close_container(&args, &list);
    } else if (dbus_message_is_method_call(call, iface, "Notify")) {
      const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
      dbus_uint32_t replaces = 0;
      // Only the leading five arguments of the call are read. The strings point into the message,
      // so they are copied into `received_` before `Serve` releases it.
      if (dbus_message_get_args(call, nullptr, DBUS_TYPE_STRING, &app, DBUS_TYPE_UINT32, &replaces, DBUS_TYPE_STRING,
                                &icon, DBUS_TYPE_STRING, &summary, DBUS_TYPE_STRING, &body, DBUS_TYPE_INVALID)) {
        std::lock_guard lock(mutex_);
        received_.push_back({summary, body});
      }
      reply = dbus_message_new_method_return(call);
      const dbus_uint32_t id = 1;
      dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
    }
    // Other messages, such as the bus's own signals, get no answer.
    if (!reply) return;
    dbus_connection_send(connection_, reply, nullptr);
    dbus_connection_flush(connection_);
    dbus_message_unref(reply);
  }

  std::vector<std::string> capabilities_;
  DBusConnection* connection_ = nullptr;
  int daemonPid_ = 0;
  bool ready_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Shown> received_;
};

// A reminder's text shows as written: escaped for a service that reads the body as markup, as it
// is for one that does not. The summary is never markup.
TEST(FreedesktopNotifier, AReminderShowsAsWrittenWhateverTheServiceReadsTheBodyAs) {
  const std::string title = "🎁 <هدیه>", text = "جایزه <b>امروز</b> & \"فردا\"";
  const struct {
    std::vector<std::string> capabilities;
    std::string body;
  } cases[] = {
      {{"body", "body-markup"}, "جایزه &lt;b&gt;امروز&lt;/b&gt; &amp; &quot;فردا&quot;"},
      {{"body"}, text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.capabilities.size());
    NotificationService service(c.capabilities);
    ASSERT_TRUE(service.ready()) << "no private session bus on this machine";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", service.address.c_str(), 1);
    // The address is in the environment only around `Connect`, so later tests do not inherit a bus
    // that is gone.
    std::unique_ptr<FreedesktopNotifier> notifier = FreedesktopNotifier::Connect("نیسو");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_TRUE(notifier);
    std::string error;
    ASSERT_TRUE(notifier->Show(title, text, error)) << error;
    // Read straight after `Show`, this relies on `Show` not returning before the service has
    // answered; `Answer` stores the notification before it replies.
    const std::vector<NotificationService::Shown> received = service.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].summary, title);
    EXPECT_EQ(received[0].body, c.body);
  }
}

}  // namespace
