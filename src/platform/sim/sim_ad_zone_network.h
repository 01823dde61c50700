// The first ad network on the desktop: requests fill or fail by the sim settings of their zone, and
// full-screen ads play on the shared SimAdPlayer. Response ids are single-use for full-screen ads;
// a native banner's id stays valid for its card (elements, clicks).
#pragma once

#include <map>
#include <string>

#include "platform/ads.h"
#include "platform/sim/sim_ad_delivery.h"
#include "platform/sim/sim_ad_settings.h"

namespace platform {

class SimAdPlayer;

class SimAdZoneNetwork final : public ZoneAdNetwork {
 public:
  static constexpr const char* kNetworkName = "SimAdNetwork";
  // From this level on the network logs every request and showing, not only mistakes.
  static constexpr int kVerboseLogLevel = 3;

  SimAdZoneNetwork(SimAdSettings settings, SimAdPlayer& player);

  void Initialize(const std::string& appKey, AdInitHandlers handlers) override;
  void SetConsent(bool personalisedAds) override;
  void SetLogLevel(int level) override { logLevel_ = level; }

  void RequestRewardedVideo(const std::string& zoneId, AdRequestHandlers handlers) override;
  void RequestInterstitial(const std::string& zoneId, AdRequestHandlers handlers) override;
  void RequestNativeBanner(const std::string& zoneId, AdRequestHandlers handlers) override;

  void ShowRewardedVideo(const std::string& responseId, AdShowHandlers handlers) override;
  void ShowInterstitial(const std::string& responseId, AdShowHandlers handlers) override;
  void ShowNativeBanner(const std::string& responseId, engine::GameObject& host,
                        NativeBannerHandlers handlers) override;
  void RegisterNativeElements(const std::string& responseId, const NativeBannerElements& elements) override;
  void ReportNativeClick(const std::string& responseId) override;

  int nativeClicks() const { return nativeClicks_; }

 private:
  enum class Kind { RewardedVideo, Interstitial, NativeBanner };
  struct Response {
    Kind kind;
    std::string zoneId;
  };

  static const char* NameOf(Kind kind);
  void Request(Kind kind, const std::string& zoneId, AdRequestHandlers handlers);
  void ShowFullScreen(Kind kind, const std::string& responseId, AdShowHandlers handlers);
  // The native banner behind an id, or nullptr (logged).
  const Response* NativeResponse(const std::string& responseId, const char* operation) const;
  bool verbose() const { return logLevel_ >= kVerboseLogLevel; }

  SimAdSettings settings_;
  SimAdPlayer& player_;
  bool initialized_ = false;
  int logLevel_ = 0;
  int nextResponse_ = 1;
  int nativeClicks_ = 0;
  std::map<std::string, Response> responses_;
  SimAdDelivery delivery_;
};

}  // namespace platform
