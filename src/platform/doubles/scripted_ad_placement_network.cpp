/*
 * Plays back scripted outcomes for rewarded and interstitial placements. Preparing a placement
 * records its kind and starts a load; a delayed call then marks it loaded and tells every
 * listener. Showing clears the mark, reports the close after the scripted delay and loads again.
 * The load script is one queue shared by all placements and native ads, so the order of calls
 * decides who gets which outcome.
 */
#include "platform/doubles/scripted_ad_placement_network.h"

#include "platform/doubles/scripted_ad_native_ad.h"

namespace platform {

void ScriptedAdPlacementNetwork::SetLogging(bool enabled) {
  calls_.push_back(enabled ? "SetLogging true" : "SetLogging false");
}

void ScriptedAdPlacementNetwork::PrepareRewarded(const std::string& placementId) {
  Prepare("PrepareRewarded", placementId, true);
}

void ScriptedAdPlacementNetwork::PrepareInterstitial(const std::string& placementId) {
  Prepare("PrepareInterstitial", placementId, false);
}

void ScriptedAdPlacementNetwork::Prepare(const char* call, const std::string& placementId, bool rewarded) {
  calls_.push_back(std::string(call) + " " + placementId);
  // The kind must be set before Load, because delivery reads it to choose between the rewarded and
  // interstitial callbacks.
  placements_[placementId].rewarded = rewarded;
  Load(placementId);
}

bool ScriptedAdPlacementNetwork::NextLoad(ScriptedAdLoad& outcome) {
  if (loads_.empty()) return false;
  outcome = std::move(loads_.front());
  loads_.pop_front();
  return true;
}

void ScriptedAdPlacementNetwork::Emit(const std::function<void(const PlacementAdListener&)>& event) {
  // The size is read again on each pass, so a listener added during an event also receives that
  // event.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    // The copy keeps the running callback alive if the vector reallocates while it is being
    // called.
    const PlacementAdListener listener = listeners_[i];  // a listener may add listeners
    event(listener);
  }
}

void ScriptedAdPlacementNetwork::Load(const std::string& placementId) {
  ScriptedAdLoad outcome;
  if (!NextLoad(outcome)) return;
  delivery_.Post(outcome.delaySeconds, [this, placementId, error = outcome.error] {
    Placement& placement = placements_[placementId];
    if (!error.empty()) {
      // A failed load leaves the loaded mark as it was and does not try again.
      Emit([&](const PlacementAdListener& l) {
        if (l.onError) l.onError(placementId, error);
      });
      return;
    }
    placement.loaded = true;
    const bool rewarded = placement.rewarded;
    Emit([&](const PlacementAdListener& l) {
      const auto& loaded = rewarded ? l.onRewardedLoaded : l.onInterstitialLoaded;
      if (loaded) loaded(placementId);
    });
  });
}

bool ScriptedAdPlacementNetwork::IsLoaded(const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second.loaded;
}

void ScriptedAdPlacementNetwork::Show(const std::string& placementId) {
  calls_.push_back("Show " + placementId);
  // This branch leaves the show script untouched, so the next scripted showing is kept for a
  // placement that is loaded.
  if (!IsLoaded(placementId)) {
    delivery_.Post(0, [this, placementId] {
      Emit([&](const PlacementAdListener& l) {
        if (l.onError) l.onError(placementId, "not loaded");
      });
    });
    return;
  }
  if (shows_.empty()) return;
  ScriptedAdShow outcome = std::move(shows_.front());
  shows_.pop_front();
  Placement& placement = placements_[placementId];
  const float delay = outcome.ending == ScriptedAdShow::Ending::ShowError ? 0 : outcome.delaySeconds;
  // Cleared as soon as the showing starts, so a second Show before the reload gets "not loaded". A
  // show error keeps the ad loaded and it can be shown again.
  if (outcome.ending != ScriptedAdShow::Ending::ShowError) placement.loaded = false;
  delivery_.Post(delay, [this, placementId, outcome = std::move(outcome), rewarded = placement.rewarded] {
    if (outcome.ending == ScriptedAdShow::Ending::ShowError) {
      Emit([&](const PlacementAdListener& l) {
        if (l.onError) l.onError(placementId, outcome.error);
      });
      return;
    }
    // Closing early still reports onRewardedClosed, with the reward's first field false; only
    // WatchedToEnd makes it true.
    const AdReward reward{outcome.ending == ScriptedAdShow::Ending::WatchedToEnd, placementId};
    Emit([&](const PlacementAdListener& l) {
      if (rewarded && l.onRewardedClosed) l.onRewardedClosed(reward);
      if (!rewarded && l.onInterstitialClosed) l.onInterstitialClosed(placementId);
    });
    // The reload starts after the listeners have heard of the close, and takes the next scripted
    // load. The error path returns earlier and does not reload.
    Load(placementId);
  });
}

void ScriptedAdPlacementNetwork::AddListener(PlacementAdListener listener) {
  calls_.push_back("AddListener");
  listeners_.push_back(std::move(listener));
}

std::unique_ptr<PlacementNativeAd> ScriptedAdPlacementNetwork::CreateNativeAd(const std::string& placementId) {
  calls_.push_back("CreateNativeAd " + placementId);
  return std::make_unique<ScriptedAdNativeAd>(
      placementId, [this](ScriptedAdLoad& outcome) { return NextLoad(outcome); }, calls_);
}

}  // namespace platform
