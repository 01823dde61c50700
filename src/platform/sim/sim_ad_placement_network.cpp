/*
 * Runs ad placements through a cycle of load, show, close and reload. Prepare and the closing of
 * an ad both go through Load, which takes its delay and result from the settings; Show uses up the
 * loaded ad and hands a playback to the player. Load results and errors reach the listeners
 * through delivery_, so they come later and not inside the call that caused them.
 */
#include "platform/sim/sim_ad_placement_network.h"

#include <spdlog/spdlog.h>

#include "platform/sim/sim_ad_native_ad.h"
#include "platform/sim/sim_ad_player.h"

namespace platform {

SimAdPlacementNetwork::SimAdPlacementNetwork(SimAdSettings settings, SimAdPlayer& player)
    : settings_(std::move(settings)), player_(player) {}

template <typename Event, typename... Args>
void SimAdPlacementNetwork::Emit(Event PlacementAdListener::*event, const Args&... args) {
  // Walks by index, rereads the size and copies the handler, because a listener added during the
  // call can reallocate the vector; the new listener then gets this event too.
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    const Event handler = listeners_[i].*event;
    if (handler) handler(args...);
  }
}

void SimAdPlacementNetwork::PrepareRewarded(const std::string& placementId) { Prepare(placementId, true); }

void SimAdPlacementNetwork::PrepareInterstitial(const std::string& placementId) { Prepare(placementId, false); }

void SimAdPlacementNetwork::Prepare(const std::string& placementId, bool rewarded) {
  if (!configured_) {
    ReportError(placementId, "not configured");
    return;
  }
  // Set before Load, since the load's answer reads it to choose the event. Preparing a placement
  // that is loaded or loading starts no second load.
  placements_[placementId].rewarded = rewarded;
  Load(placementId, false);
}

void SimAdPlacementNetwork::Load(const std::string& placementId, bool reload) {
  Placement& placement = placements_[placementId];
  if (placement.loaded || placement.loading) return;
  placement.loading = true;
  const SimAdSettings::Rule& rule = reload ? settings_.ReloadRuleFor(placementId) : settings_.RuleFor(placementId);
  delivery_.Post(rule.delaySeconds, [this, placementId, result = rule.result] {
    Placement& p = placements_[placementId];
    p.loading = false;
    // A failed load is not retried here; the placement stays unloaded until it is prepared again.
    if (result != SimAdSettings::Result::Fill) {
      ReportError(placementId, SimAdSettings::ErrorOf(result));
      return;
    }
    // Set before the event, so a listener may call Show from it.
    p.loaded = true;
    if (logging_) spdlog::info("sim ads: placement {} loaded", placementId);
    if (p.rewarded)
      Emit(&PlacementAdListener::onRewardedLoaded, placementId);
    else
      Emit(&PlacementAdListener::onInterstitialLoaded, placementId);
  });
}

bool SimAdPlacementNetwork::IsLoaded(const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second.loaded;
}

void SimAdPlacementNetwork::Show(const std::string& placementId) {
  if (!IsLoaded(placementId)) {
    ReportError(placementId, "not loaded");
    return;
  }
  // Checked before the loaded flag is cleared, so a refused showing keeps its ad.
  if (player_.isPlaying()) {
    ReportError(placementId, "another ad is on screen");
    return;
  }
  Placement& placement = placements_[placementId];
  placement.loaded = false;
  SimAdPlayer::Playback playback;
  playback.videoSeconds = placement.rewarded ? settings_.videoSeconds : 0;
  // The kind is captured now, so a later Prepare cannot change which closing event is sent. The
  // reload follows the event: if a listener prepares the placement again from it, that load is
  // already under way and the reload does nothing.
  playback.onClosed = delivery_.Guard<bool>([this, placementId, rewarded = placement.rewarded](bool watched) {
    if (logging_) spdlog::info("sim ads: placement {} closed{}", placementId, watched ? " after the whole video" : "");
    if (rewarded)
      Emit(&PlacementAdListener::onRewardedClosed, AdReward{watched, placementId});
    else
      Emit(&PlacementAdListener::onInterstitialClosed, placementId);
    Load(placementId, true);
  });
  player_.Play(std::move(playback));
}

void SimAdPlacementNetwork::ReportError(const std::string& placementId, const std::string& reason) {
  if (logging_) spdlog::info("sim ads: placement {}: {}", placementId, reason);
  delivery_.Post(0, [this, placementId, reason] { Emit(&PlacementAdListener::onError, placementId, reason); });
}

std::unique_ptr<PlacementNativeAd> SimAdPlacementNetwork::CreateNativeAd(const std::string& placementId) {
  // The native ad gets the configured state of this moment; a later Configure does not reach it.
  return std::make_unique<SimAdNativeAd>(placementId, settings_.RuleFor(placementId), settings_.ad, settings_.landingUrl,
                                         configured_);
}

}  // namespace platform
