/*
 * Plays back scripted answers for a network whose requests return a response id that is later used
 * to show the ad. Each request takes the next load outcome and, on a fill, remembers the zone and
 * native content under its id. Each showing takes the next show outcome from one queue shared by
 * rewarded, interstitial and native ads. Handlers belong to the single call that passed them and
 * run later through the delayed calls.
 */
#include "platform/doubles/scripted_ad_zone_network.h"

#include "platform/engine/game_object.h"

namespace platform {

void ScriptedAdZoneNetwork::Initialize(const std::string& appKey, AdInitHandlers handlers) {
  calls_.push_back("Initialize " + appKey);
  // The error is copied at the time of the call, so changing it afterwards does not affect an
  // initialisation already under way. An empty error means success, so at most one handler runs.
  delivery_.Post(0, [error = initError_, handlers = std::move(handlers)] {
    if (error.empty() && handlers.onSuccess) handlers.onSuccess(kNetworkName);
    if (!error.empty() && handlers.onError) handlers.onError(error);
  });
}

void ScriptedAdZoneNetwork::SetConsent(bool personalisedAds) {
  calls_.push_back(personalisedAds ? "SetConsent true" : "SetConsent false");
}

void ScriptedAdZoneNetwork::SetLogLevel(int level) { calls_.push_back("SetLogLevel " + std::to_string(level)); }

void ScriptedAdZoneNetwork::RequestRewardedVideo(const std::string& zoneId, AdRequestHandlers handlers) {
  Request("RequestRewardedVideo", zoneId, std::move(handlers));
}

void ScriptedAdZoneNetwork::RequestInterstitial(const std::string& zoneId, AdRequestHandlers handlers) {
  Request("RequestInterstitial", zoneId, std::move(handlers));
}

void ScriptedAdZoneNetwork::RequestNativeBanner(const std::string& zoneId, AdRequestHandlers handlers) {
  Request("RequestNativeBanner", zoneId, std::move(handlers));
}

void ScriptedAdZoneNetwork::Request(const char* call, const std::string& zoneId, AdRequestHandlers handlers) {
  calls_.push_back(std::string(call) + " " + zoneId);
  // The call is already recorded at this point; with no outcome left, no handler runs.
  if (requests_.empty()) return;
  ScriptedAdLoad outcome = std::move(requests_.front());
  requests_.pop_front();
  const float delay = outcome.delaySeconds;
  delivery_.Post(delay, [this, zoneId, outcome = std::move(outcome), handlers = std::move(handlers)] {
    if (!outcome.error.empty()) {
      if (handlers.onError) handlers.onError(outcome.error);
      return;
    }
    // Stored before onResponse, so the handler can show the ad straight away. A later fill with
    // the same id replaces this entry, so tests that need several ads at once must script
    // different ids.
    filled_[outcome.responseId] = {zoneId, outcome.native};
    if (handlers.onResponse) handlers.onResponse(outcome.responseId);
  });
}

bool ScriptedAdZoneNetwork::NextShow(ScriptedAdShow& outcome) {
  if (shows_.empty()) return false;
  outcome = std::move(shows_.front());
  shows_.pop_front();
  return true;
}

void ScriptedAdZoneNetwork::ShowRewardedVideo(const std::string& responseId, AdShowHandlers handlers) {
  Show("ShowRewardedVideo", responseId, std::move(handlers));
}

void ScriptedAdZoneNetwork::ShowInterstitial(const std::string& responseId, AdShowHandlers handlers) {
  // An interstitial has no reward to report, whatever the script says about its end.
  handlers.onRewarded = nullptr;
  // With onRewarded cleared, a WatchedToEnd outcome reports only the opening and the close.
  Show("ShowInterstitial", responseId, std::move(handlers));
}

// The response id is only recorded, not checked against the filled requests, so the script alone
// decides how the showing ends.
void ScriptedAdZoneNetwork::Show(const char* call, const std::string& responseId, AdShowHandlers handlers) {
  calls_.push_back(std::string(call) + " " + responseId);
  ScriptedAdShow outcome;
  if (!NextShow(outcome)) return;
  // A show error is posted with no delay and without onOpened or onClosed, so the caller hears
  // only onError.
  if (outcome.ending == ScriptedAdShow::Ending::ShowError) {
    delivery_.Post(0, [onError = std::move(handlers.onError), error = outcome.error] {
      if (onError) onError(error);
    });
    return;
  }
  // Opening is posted separately from the end: with a delay of 5, onOpened is due at once and the
  // close five seconds later.
  if (handlers.onOpened) delivery_.Post(0, std::move(handlers.onOpened));
  const bool watched = outcome.ending == ScriptedAdShow::Ending::WatchedToEnd;
  delivery_.Post(outcome.delaySeconds, [watched, onRewarded = std::move(handlers.onRewarded),
                                        onClosed = std::move(handlers.onClosed)] {
    // The reward is reported before the close, so a caller can settle it by the time onClosed
    // runs. ClosedEarly skips the reward but still closes.
    if (watched && onRewarded) onRewarded();
    if (onClosed) onClosed();
  });
}

void ScriptedAdZoneNetwork::ShowNativeBanner(const std::string& responseId, engine::GameObject&,
                                             NativeBannerHandlers handlers) {
  calls_.push_back("ShowNativeBanner " + responseId);
  ScriptedAdShow outcome;
  if (!NextShow(outcome)) return;
  auto it = filled_.find(responseId);
  // An unknown id gives an empty zone and content instead of an error. The entry is copied now, so
  // a later fill under the same id cannot change what this showing delivers.
  const Filled filled = it == filled_.end() ? Filled{} : it->second;
  delivery_.Post(outcome.delaySeconds, [outcome, filled, handlers = std::move(handlers)] {
    // Both endings other than ShowError just open the banner, as there is no close to report.
    // Unlike the full-screen showings, the scripted delay applies to the opening and to the error
    // as well.
    if (outcome.ending == ScriptedAdShow::Ending::ShowError) {
      if (handlers.onError) handlers.onError(outcome.error);
    } else if (handlers.onOpened) {
      handlers.onOpened(filled.zoneId, filled.native);
    }
  });
}

void ScriptedAdZoneNetwork::RegisterNativeElements(const std::string& responseId,
                                                   const NativeBannerElements& elements) {
  // Names the objects, so a test sees which part of the card went where.
  std::string call = "RegisterNativeElements " + responseId;
  const std::pair<const char*, engine::GameObject*> parts[] = {{"picture", elements.picture},
                                                               {"icon", elements.icon},
                                                               {"headline", elements.headline},
                                                               {"body", elements.body},
                                                               {"callToAction", elements.callToAction}};
  // A missing element is written as "-", so a card with only an icon object named "Icon" gives
  // "picture=- icon=Icon headline=- body=- callToAction=-" after the id.
  for (const auto& [part, object] : parts) call += std::string(" ") + part + "=" + (object ? object->name() : "-");
  calls_.push_back(std::move(call));
}

void ScriptedAdZoneNetwork::ReportNativeClick(const std::string& responseId) {
  calls_.push_back("ReportNativeClick " + responseId);
}

}  // namespace platform
