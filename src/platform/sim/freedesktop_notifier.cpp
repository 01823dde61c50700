/*
 * Sends one desktop notification per Show call over a private D-Bus connection. Connect opens and
 * registers the connection, and the constructor then asks the service once whether it reads bodies
 * as markup; Show uses that stored answer to decide whether to escape the text. Both calls block
 * the calling thread for at most kTimeoutMs while they wait for a reply. The object owns the
 * connection from construction until its destructor closes it.
 */
#include "platform/sim/freedesktop_notifier.h"

#include <dbus/dbus.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <spdlog/spdlog.h>

namespace platform {

namespace {

// Pairs the init and free that libdbus asks for around each DBusError, so early returns leak
// nothing. Text() copies name and message, so its result outlives the error; either may be null
// when no error was set.
struct Error {
  DBusError e;
  Error() { dbus_error_init(&e); }
  ~Error() { dbus_error_free(&e); }
  std::string Text() const { return std::string(e.name ? e.name : "") + ": " + (e.message ? e.message : ""); }
};

// Texts from anywhere must be valid UTF-8 before libdbus sees them: it aborts the process otherwise.
std::string ValidUtf8(const std::string& text) {
  // One bad byte replaces the whole text by a single "?", not just the byte.
  return dbus_validate_utf8(text.c_str(), nullptr) ? text : std::string("?");
}

// The text as markup that shows it letter for letter.
std::string EscapeMarkup(std::string_view text) {
  // Each input character is looked at once, so the ampersands written here are not escaped again:
  // "a<b & c" becomes "a&lt;b &amp; c". The bytes of multi-byte UTF-8 characters match no case and
  // pass through unchanged.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::unique_ptr<FreedesktopNotifier> FreedesktopNotifier::Connect(const std::string& appName) {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!address || !*address) {
    spdlog::info("[Notifications] no session bus: reminders show as toasts");
    return nullptr;
  }
  Error error;
  DBusConnection* connection = dbus_connection_open_private(address, &error.e);
  // A connection opened by address must register with the bus before it may send other messages.
  // When that fails, the private connection has to be closed before its last reference is dropped,
  // and the null pointer leads into the shared failure path below.
  if (connection && !dbus_bus_register(connection, &error.e)) {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    connection = nullptr;
  }
  if (!connection) {
    spdlog::warn("[Notifications] session bus {} does not answer ({}): reminders show as toasts", address, error.Text());
    return nullptr;
  }
  // With this flag on, libdbus would end the process when the bus goes away.
  dbus_connection_set_exit_on_disconnect(connection, false);
  return std::unique_ptr<FreedesktopNotifier>(new FreedesktopNotifier(connection, ValidUtf8(appName)));
}

// ReadsBodyMarkup sends over connection_, so connection_ must stay declared before bodyMarkup_ in
// the class: members are initialized in declaration order.
FreedesktopNotifier::FreedesktopNotifier(DBusConnection* connection, std::string appName)
    : connection_(connection), appName_(std::move(appName)), bodyMarkup_(ReadsBodyMarkup()) {}

bool FreedesktopNotifier::ReadsBodyMarkup() {
  DBusMessage* call = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                   "org.freedesktop.Notifications", "GetCapabilities");
  if (!call) return true;
  Error failure;
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection_, call, kTimeoutMs, &failure.e);
  dbus_message_unref(call);
  // Without a reply, markup is assumed and the body gets escaped.
  if (!reply) return true;
  bool markup = false;
  DBusMessageIter args;
  DBusMessageIter list;
  if (dbus_message_iter_init(reply, &args) && dbus_message_iter_get_arg_type(&args) == DBUS_TYPE_ARRAY &&
      dbus_message_iter_get_element_type(&args) == DBUS_TYPE_STRING) {
    dbus_message_iter_recurse(&args, &list);
    for (; dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRING; dbus_message_iter_next(&list)) {
      const char* capability = nullptr;
      dbus_message_iter_get_basic(&list, &capability);
      // The string belongs to the reply message, so it is compared here, before the reply is
      // released.
      markup = markup || std::string_view(capability) == "body-markup";
    }
  }
  dbus_message_unref(reply);
  return markup;
}

FreedesktopNotifier::~FreedesktopNotifier() {
  dbus_connection_close(connection_);
  dbus_connection_unref(connection_);
}

bool FreedesktopNotifier::Show(const std::string& title, const std::string& text, std::string& error) {
  DBusMessage* call = dbus_message_new_method_call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                                   "org.freedesktop.Notifications", "Notify");
  if (!call) {
    error = "out of memory";
    return false;
  }
  const std::string summary = ValidUtf8(title);
  const std::string body = bodyMarkup_ ? EscapeMarkup(ValidUtf8(text)) : ValidUtf8(text);
  const char* app = appName_.c_str();
  const char* icon = "";
  const char* summaryText = summary.c_str();
  const char* bodyText = body.c_str();
  // By the notification specification, 0 replaces no earlier notification, and the timeout of -1
  // leaves the display time to the service.
  const dbus_uint32_t replaces = 0;
  const dbus_int32_t timeout = -1;
  DBusMessageIter args;
  DBusMessageIter list;
  dbus_message_iter_init_append(call, &args);
  // The order and types of the arguments are the signature of Notify, susssasa{sv}i. Each append
  // takes the address of the value, for strings the address of the pointer, which is why the texts
  // sit in named locals.
  bool built = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summaryText) &&
               dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &bodyText);
  // Actions and then hints: both are empty, but the arrays must be there for the signature to
  // match.
  built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &list) &&
          dbus_message_iter_close_container(&args, &list);
  built = built && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &list) &&
          dbus_message_iter_close_container(&args, &list);
  built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
  if (!built) {
    dbus_message_unref(call);
    error = "out of memory";
    return false;
  }
  Error failure;
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection_, call, kTimeoutMs, &failure.e);
  // Sending does not take over the caller's reference, so the call is released whether or not a
  // reply came.
  dbus_message_unref(call);
  if (!reply) {
    error = failure.Text();
    return false;
  }
  dbus_message_unref(reply);
  return true;
}

}  // namespace platform
