// The first ad network for tests: every request and showing takes the next scripted outcome and
// answers it later through the engine's delayed calls; every call is recorded as a line of text
// ("RequestRewardedVideo zone-1", "ShowInterstitial r1", ...). A request or showing with nothing
// scripted is recorded and never answered, like a network that hangs.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/doubles/scripted_ad_outcomes.h"
#include "platform/sim/sim_ad_delivery.h"

namespace platform {

class ScriptedAdZoneNetwork final : public ZoneAdNetwork {
 public:
  static constexpr const char* kNetworkName = "ScriptedAdNetwork";

  void ScriptRequest(ScriptedAdLoad outcome) { requests_.push_back(std::move(outcome)); }
  void ScriptShow(ScriptedAdShow outcome) { shows_.push_back(std::move(outcome)); }
  // Initialize answers success unless this was called.
  void FailInitialize(std::string error) { initError_ = std::move(error); }

  const std::vector<std::string>& calls() const { return calls_; }

  void Initialize(const std::string& appKey, AdInitHandlers handlers) override;
  void SetConsent(bool personalisedAds) override;
  void SetLogLevel(int level) override;

  void RequestRewardedVideo(const std::string& zoneId, AdRequestHandlers handlers) override;
  void RequestInterstitial(const std::string& zoneId, AdRequestHandlers handlers) override;
  void RequestNativeBanner(const std::string& zoneId, AdRequestHandlers handlers) override;

  void ShowRewardedVideo(const std::string& responseId, AdShowHandlers handlers) override;
  void ShowInterstitial(const std::string& responseId, AdShowHandlers handlers) override;
  void ShowNativeBanner(const std::string& responseId, engine::GameObject& host,
                        NativeBannerHandlers handlers) override;
  void RegisterNativeElements(const std::string& responseId, const NativeBannerElements& elements) override;
  void ReportNativeClick(const std::string& responseId) override;

 private:
  struct Filled {
    std::string zoneId;
    NativeAdContent native;
  };

  void Request(const char* call, const std::string& zoneId, AdRequestHandlers handlers);
  void Show(const char* call, const std::string& responseId, AdShowHandlers handlers);
  bool NextShow(ScriptedAdShow& outcome);

  std::deque<ScriptedAdLoad> requests_;
  std::deque<ScriptedAdShow> shows_;
  std::string initError_;
  std::map<std::string, Filled> filled_;  // by response id, for native banners
  std::vector<std::string> calls_;
  SimAdDelivery delivery_;
};

}  // namespace platform
