// The desktop analytics: every event and every service start is appended as one JSON line to a file
// (analytics.jsonl in the user data folder), each with a single write, so that a stop at any moment
// leaves whole lines; a line torn by a full disk is cut off when the file is next opened:
//   {"time":"2026-12-23T10:00:00Z","service":"events","event":"Share","params":{"SHARE_GAME":"12"}}
// Services: "events" (the event report service), "analytics" (the second service, event "start"),
// "attribution" (event "start", params {"app_id": ...}).
#pragma once

#include <filesystem>
#include <string>

#include "platform/analytics.h"

namespace platform {

class Clock;

class FileAnalytics final : public EventReportService, public AnalyticsService, public AttributionService {
 public:
  FileAnalytics(const std::filesystem::path& file, const Clock& clock);
  ~FileAnalytics() override;
  FileAnalytics(const FileAnalytics&) = delete;
  FileAnalytics& operator=(const FileAnalytics&) = delete;

  using EventReportService::Event;
  bool Event(std::string_view name, const nlohmann::json& params) override;
  bool StartAnalytics() override;
  bool AnalyticsStarted() const override { return analyticsStarted_; }
  bool StartAttribution(std::string_view applicationId) override;
  bool AttributionStarted() const override { return attributionStarted_; }

  const std::filesystem::path& File() const { return file_; }

 private:
  bool Append(std::string_view service, std::string_view event, const nlohmann::json& params);

  std::filesystem::path file_;
  const Clock& clock_;
  int fd_ = -1;
  bool analyticsStarted_ = false;
  bool attributionStarted_ = false;
};

}  // namespace platform
