// Records analytics calls in memory; can be told to fail.
#pragma once

#include <string>
#include <vector>

#include "platform/analytics.h"

namespace platform {

class RecordingAnalytics final : public EventReportService, public AnalyticsService, public AttributionService {
 public:
  struct Recorded {
    std::string name;
    nlohmann::json params;
  };

  using EventReportService::Event;
  bool Event(std::string_view name, const nlohmann::json& params) override {
    if (fail) return false;
    // Parameters that are not a JSON object, null included, are stored as an empty object, so
    // tests can look up fields in any recorded event.
    events.push_back({std::string(name), params.is_object() ? params : nlohmann::json::object()});
    return true;
  }
  bool StartAnalytics() override {
    if (fail) return false;
    ++analyticsStarts;
    return true;
  }
  // Derived from the count of successful starts, so setting fail later does not undo a start
  // already made.
  bool AnalyticsStarted() const override { return analyticsStarts > 0; }
  bool StartAttribution(std::string_view applicationId) override {
    if (fail) return false;
    // Each successful start adds an id, so repeated starts stay visible to the test.
    attributionIds.emplace_back(applicationId);
    return true;
  }
  bool AttributionStarted() const override { return !attributionIds.empty(); }

  bool fail = false;
  std::vector<Recorded> events;
  int analyticsStarts = 0;
  std::vector<std::string> attributionIds;
};

}  // namespace platform
