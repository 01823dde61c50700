#include "startup/analytics_init.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/analytics.h"
#include "platform/service_hub.h"

void AnalyticsInit::Start() {
  platform::AnalyticsService* analytics = platform::ServiceHub::Get().analytics;
  // A service that does not start costs the game nothing; it goes on.
  if (!analytics || !analytics->StartAnalytics()) spdlog::warn("[Boot] the analytics service did not start");
}

bool AnalyticsInit::IsAttributionId(std::string_view id) {
  return id.size() == 15 && std::all_of(id.begin(), id.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}
