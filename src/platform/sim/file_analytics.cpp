#include "platform/sim/file_analytics.h"

#include <spdlog/spdlog.h>

#include "platform/settings.h"

namespace platform {

FileAnalytics::FileAnalytics(const std::filesystem::path& file, const Clock& clock) : file_(file), clock_(clock) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  out_.open(file, std::ios::binary | std::ios::app);
  if (!out_) spdlog::error("[Analytics] cannot open {}; events are dropped", file.string());
}

bool FileAnalytics::Append(std::string_view service, std::string_view event, const nlohmann::json& params) {
  if (!out_) return false;
  nlohmann::json line = nlohmann::json::object();
  line["time"] = FormatIsoUtc(clock_.NowUnix());
  line["service"] = service;
  line["event"] = event;
  line["params"] = params.is_object() ? params : nlohmann::json::object();
  // Invalid UTF-8 from a caller is replaced rather than thrown.
  out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  out_.flush();
  if (!out_) {
    spdlog::error("[Analytics] write to {} failed", file_.string());
    out_.clear();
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
