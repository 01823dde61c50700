// A native ad of the second network on the desktop: loads the sim settings' ad, or fails, by the
// rule of its placement.
#pragma once

#include <string>

#include "platform/ads.h"
#include "platform/sim/sim_ad_delivery.h"
#include "platform/sim/sim_ad_settings.h"

namespace platform {

class SimAdNativeAd final : public PlacementNativeAd {
 public:
  // `configured` false: the network has no application key, and every load fails.
  SimAdNativeAd(std::string placementId, SimAdSettings::Rule rule, NativeAdContent ad, std::string landingUrl,
                bool configured);

  const std::string& placementId() const override { return placementId_; }
  void Load(NativeAdLoadHandlers handlers) override;
  const NativeAdContent& content() const override { return content_; }
  void RecordClick() override;

  int clicks() const { return clicks_; }

 private:
  std::string placementId_;
  SimAdSettings::Rule rule_;
  NativeAdContent ad_;
  std::string landingUrl_;
  bool configured_;
  NativeAdContent content_;
  bool loaded_ = false;
  int clicks_ = 0;
  SimAdDelivery delivery_;
};

}  // namespace platform
