#include "platform/sim/file_analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <spdlog/spdlog.h>

#include "platform/regular_file.h"
#include "platform/settings.h"

namespace platform {

namespace {
// Cuts a last line that has no newline: what a write cut short by a full disk leaves.
void DropTornTail(int fd, const std::filesystem::path& file) {
  const off_t size = ::lseek(fd, 0, SEEK_END);
  if (size <= 0) return;
  off_t end = size;
  char c = 0;
  while (end > 0 && ::pread(fd, &c, 1, end - 1) == 1 && c != '\n') --end;
  if (end == size) return;
  if (::ftruncate(fd, end) == 0)
    spdlog::warn("[Analytics] dropped {} bytes of a torn last line of {}", size - end, file.string());
}
}  // namespace

FileAnalytics::FileAnalytics(const std::filesystem::path& file, const Clock& clock) : file_(file), clock_(clock) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // A FIFO or a device there would block the game or swallow the events.
  if (!MayWriteFile(file)) {
    spdlog::error("[Analytics] {} is not a file; events are dropped", file.string());
    return;
  }
  fd_ = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    spdlog::error("[Analytics] cannot open {}; events are dropped", file.string());
    return;
  }
  DropTornTail(fd_, file);
}

FileAnalytics::~FileAnalytics() {
  if (fd_ >= 0) ::close(fd_);
}

bool FileAnalytics::Append(std::string_view service, std::string_view event, const nlohmann::json& params) {
  if (fd_ < 0) return false;
  nlohmann::json line = nlohmann::json::object();
  line["time"] = FormatIsoUtc(clock_.NowUnix());
  line["service"] = service;
  line["event"] = event;
  line["params"] = params.is_object() ? params : nlohmann::json::object();
  // Invalid UTF-8 from a caller is replaced rather than thrown.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  // One write: the line lands whole, or a full disk cuts it short and it is taken back, so that the
  // next line does not run on from a torn one.
  const off_t before = ::lseek(fd_, 0, SEEK_END);
  ssize_t written;
  do {
    written = ::write(fd_, text.data(), text.size());
  } while (written < 0 && errno == EINTR);
  if (written != static_cast<ssize_t>(text.size())) {
    if (written > 0 && before >= 0 && ::ftruncate(fd_, before) != 0) DropTornTail(fd_, file_);
    spdlog::error("[Analytics] write to {} failed", file_.string());
    return false;
  }
  return true;
}

bool FileAnalytics::Event(std::string_view name, const nlohmann::json& params) {
  if (!params.is_object()) spdlog::warn("[Analytics] params of \"{}\" are not an object; sent empty", name);
  return Append("events", name, params);
}

bool FileAnalytics::StartAnalytics() {
  analyticsStarted_ = true;
  return Append("analytics", "start", nlohmann::json::object());
}

bool FileAnalytics::StartAttribution(std::string_view applicationId) {
  attributionStarted_ = true;
  return Append("attribution", "start", nlohmann::json{{"app_id", applicationId}});
}

}  // namespace platform
