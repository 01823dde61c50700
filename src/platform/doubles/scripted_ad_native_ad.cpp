/*
 * Answers a native ad load with the next outcome from the network's shared script, delivered later
 * through the delayed calls. The content is stored before onLoaded runs, so that handler can
 * already read it; an error leaves the earlier content in place.
 */
#include "platform/doubles/scripted_ad_native_ad.h"

namespace platform {

ScriptedAdNativeAd::ScriptedAdNativeAd(std::string placementId, std::function<bool(ScriptedAdLoad&)> nextLoad,
                                       std::vector<std::string>& calls)
    : placementId_(std::move(placementId)), nextLoad_(std::move(nextLoad)), calls_(calls) {}

void ScriptedAdNativeAd::Load(NativeAdLoadHandlers handlers) {
  calls_.push_back("NativeAd.Load " + placementId_);
  ScriptedAdLoad outcome;
  // With the script used up, neither handler is ever called.
  if (!nextLoad_(outcome)) return;
  const float delay = outcome.delaySeconds;
  delivery_.Post(delay, [this, outcome = std::move(outcome), handlers = std::move(handlers)] {
    if (!outcome.error.empty()) {
      if (handlers.onError) handlers.onError(outcome.error);
      return;
    }
    content_ = outcome.native;
    if (handlers.onLoaded) handlers.onLoaded();
  });
}

}  // namespace platform
