/*
 * Plays a native ad's life from settings alone: Load posts a delayed answer, which either reports
 * an error or publishes the ad as content and allows clicks.
 */
#include "platform/sim/sim_ad_native_ad.h"

#include <spdlog/spdlog.h>

namespace platform {

SimAdNativeAd::SimAdNativeAd(std::string placementId, SimAdSettings::Rule rule, NativeAdContent ad,
                             std::string landingUrl, bool configured)
    : placementId_(std::move(placementId)),
      rule_(rule),
      ad_(std::move(ad)),
      landingUrl_(std::move(landingUrl)),
      configured_(configured) {}

void SimAdNativeAd::Load(NativeAdLoadHandlers handlers) {
  // An empty error means success, since ErrorOf gives "" for Fill. An unconfigured network answers
  // without the rule's delay, but still through delivery_.
  std::string error = configured_ ? SimAdSettings::ErrorOf(rule_.result) : "not configured";
  const float delay = configured_ ? rule_.delaySeconds : 0;
  delivery_.Post(delay, [this, error = std::move(error), handlers = std::move(handlers)] {
    if (!error.empty()) {
      if (handlers.onError) handlers.onError(error);
      return;
    }
    // content() stays empty until this point.
    content_ = ad_;
    loaded_ = true;
    if (handlers.onLoaded) handlers.onLoaded();
  });
}

void SimAdNativeAd::RecordClick() {
  if (!loaded_) {
    spdlog::warn("sim ads: click on native ad {} before it loaded", placementId_);
    return;
  }
  ++clicks_;
  SimAdSettings::OpenLanding(landingUrl_);
}

}  // namespace platform
