// Analytics: an event report service, a second analytics service and an attribution
// service. The game sends events only to the first; the other two are only started at boot.
// The desktop implementation (JSON lines in analytics.jsonl) lives in sim/; a recorder in doubles/.
#pragma once

#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class EventReportService {
 public:
  virtual ~EventReportService() = default;
  // Reports one event; params is a JSON object (anything else is sent as an empty object).
  // Returns false when the service failed (the game swallows it). Never throws.
  virtual bool Event(std::string_view name, const nlohmann::json& params) = 0;
  // Name/value pairs held in any container (a braced list goes to the JSON overload, which reads
  // {{"name", "value"}, ...} as an object too).
  template <typename Pairs>
    requires requires(const Pairs& p) {
      std::string(std::begin(p)->first);
      std::string(std::begin(p)->second);
    }
  bool Event(std::string_view name, const Pairs& params) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : params) object[std::string(key)] = std::string(value);
    return Event(name, object);
  }
};

// The second analytics service: only started.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual bool StartAnalytics() = 0;
  virtual bool AnalyticsStarted() const = 0;
};

// The attribution service: started with the application id (a 15-letter lower-case text).
class AttributionService {
 public:
  virtual ~AttributionService() = default;
  virtual bool StartAttribution(std::string_view applicationId) = 0;
  virtual bool AttributionStarted() const = 0;
};

}  // namespace platform
