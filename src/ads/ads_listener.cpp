/*
 * Routes the second ad network's events to the game's video and interstitial state. SecondarySetup
 * asks the network to prepare both placements, then registers one set of handlers. These capture
 * nothing and look up Core and GameAds::Core each time they fire, so either object may be gone by
 * then. A video's outcome reaches the waiting Video through ConfirmCall, 1 for watched and 0 for
 * not; a closed interstitial just raises InterstitialCloseAd.
 */
#include "ads/ads_listener.h"

#include "ads/game_ads.h"
#include "ads/video.h"
#include "platform/ads.h"
#include "platform/service_hub.h"

void AdsListener::OnDestroy() {
  // A newer listener may already have taken Core in its Awake, and the end of an older one must
  // not clear it.
  if (Core == this) Core = nullptr;
}

void AdsListener::SecondarySetup(const std::string& VideoId, const std::string& InterstitialId) {
  platform::PlacementAdNetwork* network = platform::ServiceHub::Get().secondaryAds;
  if (!network) {
    GameAds::Log("no second ad network to set up", true);
    return;
  }
  network->PrepareRewarded(VideoId);
  network->PrepareInterstitial(InterstitialId);
  // The network keeps its listeners for its whole life: they find the game's objects when they fire.
  platform::PlacementAdListener listener;
  listener.onError = [](const std::string& placement, const std::string& reason) {
    GameAds::Log("placement: " + placement + " error: " + reason, true);
    // A video that fails to show says so only here: the showing waiting on it ends as not watched.
    if (Core && placement == Core->VideoResponseId && GameAds::Core && GameAds::Core->VideoAd &&
        GameAds::Core->VideoAd->ConfirmCall)
      GameAds::Core->VideoAd->ConfirmCall(0);
  };
  listener.onRewardedLoaded = [](const std::string& placement) { GameAds::Log("rewarded " + placement + " loaded"); };
  listener.onRewardedClosed = [](const platform::AdReward& reward) {
    GameAds::Log("rewarded " + reward.placementId + (reward.rewarded ? " closed with its reward" : " closed early"));
    if (!GameAds::Core || !GameAds::Core->VideoAd) return;
    Video& video = *GameAds::Core->VideoAd;
    if (reward.rewarded) {
      if (video.ConfirmCall) video.ConfirmCall(1);
    } else {
      // Set before ConfirmCall, so that whatever the call wakes already finds the mark.
      video.ResponseError = true;
      if (video.ConfirmCall) video.ConfirmCall(0);
    }
  };
  listener.onInterstitialLoaded = [](const std::string& placement) {
    GameAds::Log("interstitial " + placement + " loaded");
  };
  listener.onInterstitialClosed = [](const std::string& placement) {
    GameAds::Log("interstitial " + placement + " closed");
    if (Core) Core->InterstitialCloseAd = true;
  };
  network->AddListener(std::move(listener));
  GameAds::Log("AddListener SUCCESS");
}

bool AdsListener::ShowAds() {
  platform::PlacementAdNetwork* network = platform::ServiceHub::Get().secondaryAds;
  // Without a GameAds::Core there is no ignore mark to read, and a loaded interstitial is shown.
  if (!network || !network->IsLoaded(InterstitialResponseId) || (GameAds::Core && GameAds::Core->IgnoreInterstitialAd))
    return false;
  network->Show(InterstitialResponseId);
  return true;
}
