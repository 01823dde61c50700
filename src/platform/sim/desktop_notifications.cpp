/*
 * Keeps one in-memory list of pending notifications, fed by three scheduler back ends and mirrored
 * to a JSON file. Each back end checks its failing switch, settles an absolute fire time and goes
 * through Put or Remove, which change the list and then save it. DeliverDue takes the due entries
 * out, saves, and then calls the presenter and the received hook. The clock is held by reference,
 * so it must outlive this object.
 */
#include "platform/sim/desktop_notifications.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/outside_json.h"
#include "platform/regular_file.h"
#include "platform/settings.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
// Thousands of reminders; a bigger file is not the game's.
constexpr std::uintmax_t kMaxFileBytes = 4u * 1024 * 1024;

NotifyResult FailedBackend(const char* name) { return NotifyResult::Fail(std::string(name) + " scheduler unavailable"); }
}  // namespace

// Order matters: a group has to be registered before a channel that names it, and a channel before
// a notification that uses it, or the call fails. Groups and channels live in memory alone, while
// pending entries come back from the file, so the game must register them again in each run before
// it schedules.
class DesktopNotifications::ChannelImpl final : public ChannelNotificationScheduler {
 public:
  explicit ChannelImpl(DesktopNotifications& owner) : owner_(owner) {}
  NotifyResult RegisterChannelGroup(const NotificationChannelGroup& group) override {
    if (owner_.Failing(Backend::Channel)) return FailedBackend("channel");
    groups_[group.id] = group;
    return NotifyResult::Ok();
  }
  NotifyResult RegisterChannel(const NotificationChannel& channel) override {
    if (owner_.Failing(Backend::Channel)) return FailedBackend("channel");
    if (!channel.group.empty() && !groups_.count(channel.group))
      return NotifyResult::Fail("unknown channel group \"" + channel.group + "\"");
    channels_[channel.id] = channel;
    return NotifyResult::Ok();
  }
  void SetReceivedHook(std::function<void(const ReceivedNotification&)> hook) override { hook_ = std::move(hook); }
  void RequestPermission() override { permission_ = PermissionState::Granted; }  // the desktop always allows
  PermissionState PermissionStatus() const override { return permission_; }
  NotifyResult Schedule(const Notification& n) override {
    if (owner_.Failing(Backend::Channel)) return FailedBackend("channel");
    if (!channels_.count(n.channel)) return NotifyResult::Fail("unknown channel \"" + n.channel + "\"");
    return owner_.Put({n.id, n.title, n.text, n.fireTime, "channel", n.channel});
  }
  NotifyResult Cancel(int id) override {
    if (owner_.Failing(Backend::Channel)) return FailedBackend("channel");
    return owner_.Remove(id);
  }
  // DeliverDue calls this for entries of all three back ends, not just the channel one. The
  // running number starts at 1 in each run and does not advance while no hook is set.
  void Fire(const Pending& p) {
    if (hook_) hook_(ReceivedNotification{p.id, ++number_, p.title, p.text, p.channel});
  }

 private:
  DesktopNotifications& owner_;
  std::map<std::string, NotificationChannelGroup> groups_;
  std::map<std::string, NotificationChannel> channels_;
  std::function<void(const ReceivedNotification&)> hook_;
  PermissionState permission_ = PermissionState::NotRequested;
  int number_ = 0;
};

class DesktopNotifications::SimpleImpl final : public SimpleNotificationScheduler {
 public:
  explicit SimpleImpl(DesktopNotifications& owner) : owner_(owner) {}
  NotifyResult Schedule(const Notification& n) override {
    if (owner_.Failing(Backend::Simple)) return FailedBackend("simple");
    // The delay is fixed to the clock at the moment of the call: 30 seconds asked for at 1000 is
    // stored as 1030. A delay of zero is accepted and is due at once, where the native back end
    // refuses anything below a minute.
    return owner_.Put({n.id, n.title, n.text, owner_.clock_.NowUnix() + n.delaySeconds, "simple", {}});
  }
  NotifyResult Cancel(int id) override {
    if (owner_.Failing(Backend::Simple)) return FailedBackend("simple");
    return owner_.Remove(id);
  }

 private:
  DesktopNotifications& owner_;
};

class DesktopNotifications::NativeImpl final : public NativeNotificationScheduler {
 public:
  explicit NativeImpl(DesktopNotifications& owner) : owner_(owner) {}
  NotifyResult Schedule(const Notification& n) override {
    if (owner_.Failing(Backend::Native)) return FailedBackend("native");
    if (n.delayMinutes < 1) return NotifyResult::Fail("delay below one minute");
    // Widened to 64 bits before multiplying, so a large number of minutes is not multiplied in a
    // narrower type. 90 minutes asked for at 1000 gives 1000 + 5400 = 6400.
    return owner_.Put({n.id, n.title, n.text, owner_.clock_.NowUnix() + std::int64_t{n.delayMinutes} * 60, "native", {}});
  }
  NotifyResult Cancel(int id) override {
    if (owner_.Failing(Backend::Native)) return FailedBackend("native");
    return owner_.Remove(id);
  }

 private:
  DesktopNotifications& owner_;
};

DesktopNotifications::DesktopNotifications(const fs::path& file, const Clock& clock)
    : file_(file),
      clock_(clock),
      channel_(std::make_unique<ChannelImpl>(*this)),
      simple_(std::make_unique<SimpleImpl>(*this)),
      native_(std::make_unique<NativeImpl>(*this)) {
  // An error here is dropped on purpose of the flow: a folder that could not be made shows up
  // later, when a save fails and the scheduling call reports it.
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  Load();
}

// Defined here because unique_ptr needs the complete nested classes to delete them, and the header
// only declares them.
DesktopNotifications::~DesktopNotifications() = default;

ChannelNotificationScheduler& DesktopNotifications::Channel() { return *channel_; }
SimpleNotificationScheduler& DesktopNotifications::Simple() { return *simple_; }
NativeNotificationScheduler& DesktopNotifications::Native() { return *native_; }

void DesktopNotifications::SetFailing(Backend backend, bool failing) {
  if (failing)
    failing_.insert(backend);
  else
    failing_.erase(backend);
}

// Sorts a copy and leaves the stored order alone. Save and DeliverDue both go through it, so the
// file and the delivery follow the same order, with the id settling equal times.
std::vector<DesktopNotifications::Pending> DesktopNotifications::List() const {
  auto list = pending_;
  std::sort(list.begin(), list.end(),
            [](const Pending& a, const Pending& b) { return std::tie(a.fireTime, a.id) < std::tie(b.fireTime, b.id); });
  return list;
}

std::optional<DesktopNotifications::Pending> DesktopNotifications::Find(int id) const {
  for (const auto& p : pending_)
    if (p.id == id) return p;
  return std::nullopt;
}

std::vector<PendingNotification> DesktopNotifications::PendingNotifications() const {
  std::vector<PendingNotification> out;
  for (const Pending& p : List()) out.push_back({p.id, p.title, p.text, p.fireTime});
  return out;
}

// Entries with the same id go first, whichever back end made them. When the save fails the caller
// gets a failure, yet the new entry stays in memory and can still fire in this run.
NotifyResult DesktopNotifications::Put(Pending pending) {
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == pending.id; }),
                 pending_.end());
  spdlog::info("[Notifications] {} #{} at {}: {} / {}", pending.backend, pending.id, FormatIsoUtc(pending.fireTime),
               pending.title, pending.text);
  pending_.push_back(std::move(pending));
  if (!Save()) return NotifyResult::Fail("cannot write " + file_.string());
  return NotifyResult::Ok();
}

NotifyResult DesktopNotifications::Remove(int id) {
  auto before = pending_.size();
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; }),
                 pending_.end());
  // Cancelling an id that is not pending succeeds and leaves the file untouched.
  if (pending_.size() != before && !Save()) return NotifyResult::Fail("cannot write " + file_.string());
  return NotifyResult::Ok();
}

int DesktopNotifications::DeliverDue() {
  // Read once, so the entries copied below and the ones erased are the same set. At 1000, entries
  // for 900 and 1000 fire in that order and one for 1001 stays.
  std::int64_t now = clock_.NowUnix();
  std::vector<Pending> due;
  for (const auto& p : List())
    if (p.fireTime <= now) due.push_back(p);
  if (due.empty()) return 0;
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.fireTime <= now; }),
                 pending_.end());
  // Saved before any callback runs, so a kill during delivery does not show the batch again after
  // a restart. The loop below walks a local copy, so a callback may schedule or cancel without
  // disturbing it.
  Save();
  for (const auto& p : due) {
    if (presenter_) presenter_(p);
    channel_->Fire(p);
  }
  return static_cast<int>(due.size());
}

void DesktopNotifications::Load() {
  pending_.clear();
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(file_, kMaxFileBytes, &why);
  if (!text) {
    // A missing file is the normal first start and is not logged.
    if (why != "missing")
      spdlog::error("[Notifications] cannot read {} ({}); starting with no pending notifications", file_.string(), why);
    return;
  }
  auto doc = ParseOutsideJson(*text);
  if (doc.is_discarded() || !doc.is_array()) {
    spdlog::error("[Notifications] {} is not a JSON list; starting with no pending notifications", file_.string());
    return;
  }
  // Other hands may have edited the list: an entry with a field of another kind than Save writes is
  // dropped, not thrown on.
  const auto kindIs = [](const nlohmann::json& item, const char* key, bool (nlohmann::json::*kind)() const noexcept) {
    // A missing key passes because value() fills in a default below; a key of the wrong type must
    // be stopped here, since value() would throw on it.
    return !item.contains(key) || (item[key].*kind)();
  };
  for (const auto& item : doc) {
    if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer()) continue;
    if (!kindIs(item, "title", &nlohmann::json::is_string) || !kindIs(item, "text", &nlohmann::json::is_string) ||
        !kindIs(item, "backend", &nlohmann::json::is_string) || !kindIs(item, "channel", &nlohmann::json::is_string) ||
        !kindIs(item, "fire_time", &nlohmann::json::is_number_integer)) {
      spdlog::error("[Notifications] {}: notification {} has a field of the wrong kind; dropped", file_.string(),
                    item["id"].dump());
      continue;
    }
    Pending p;
    p.id = item["id"].get<int>();
    p.title = item.value("title", "");
    p.text = item.value("text", "");
    // The limits count bytes, not letters: a title in a script with two-byte UTF-8 letters reaches
    // 200 at 100 letters.
    if (p.title.size() > kMaxTitleBytes || p.text.size() > kMaxTextBytes) {
      spdlog::error("[Notifications] {}: notification {} has a title or text longer than a notification shows; dropped",
                    file_.string(), p.id);
      continue;
    }
    // Without a fire time the entry gets 0, the epoch, and so counts as already due.
    p.fireTime = item.value("fire_time", std::int64_t{0});
    p.backend = item.value("backend", "");
    p.channel = item.value("channel", "");
    pending_.push_back(std::move(p));
  }
}

bool DesktopNotifications::Save() const {
  nlohmann::json doc = nlohmann::json::array();
  for (const auto& p : List()) {
    nlohmann::json item{{"id", p.id},          {"title", p.title},     {"text", p.text},
                        {"fire_time", p.fireTime}, {"backend", p.backend}};
    if (!p.channel.empty()) item["channel"] = p.channel;
    doc.push_back(std::move(item));
  }
  if (!MayWriteFile(file_)) {
    spdlog::error("[Notifications] {} is not a file; the pending notifications are not kept", file_.string());
    return false;
  }
  // Write a temporary file and rename it over the old one: a kill leaves the old or the new list.
  fs::path temp = file_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    // With the replace handler, invalid UTF-8 in a title or text is written as a replacement
    // character. The default handler would throw, and one bad string would keep the whole list
    // from being saved.
    out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Output is buffered, so a full disk may not show until the flush; checking after it keeps a
    // cut-off file from being renamed over a good one. The stream closes at the end of this block,
    // before the rename.
    out.flush();
    if (!out) {
      spdlog::error("[Notifications] cannot write {}", temp.string());
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, file_, ec);
  if (ec) {
    spdlog::error("[Notifications] cannot replace {}: {}", file_.string(), ec.message());
    return false;
  }
  return true;
}

}  // namespace platform
