// A native ad of the scripted second network: its load takes the network's next scripted load.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/doubles/scripted_ad_outcomes.h"
#include "platform/sim/sim_ad_delivery.h"

namespace platform {

class ScriptedAdNativeAd final : public PlacementNativeAd {
 public:
  // `nextLoad` hands out the network's next scripted load (false: none); calls go to `calls`.
  ScriptedAdNativeAd(std::string placementId, std::function<bool(ScriptedAdLoad&)> nextLoad,
                     std::vector<std::string>& calls);

  const std::string& placementId() const override { return placementId_; }
  void Load(NativeAdLoadHandlers handlers) override;
  const NativeAdContent& content() const override { return content_; }
  void RecordClick() override { calls_.push_back("NativeAd.RecordClick " + placementId_); }

 private:
  std::string placementId_;
  std::function<bool(ScriptedAdLoad&)> nextLoad_;
  std::vector<std::string>& calls_;
  NativeAdContent content_;
  SimAdDelivery delivery_;
};

}  // namespace platform
