/*
 * Answers ad requests from the sim settings. After its zone's delay a request ends in an error or
 * in a new response id kept in responses_, and the show calls look that id up again and check that
 * it belongs to the right kind of ad. A full-screen showing uses up its id and goes to the shared
 * player, while a native banner keeps its id for later element and click calls. Request answers,
 * refusals and banner openings go through delivery_; a running full-screen ad reports through the
 * player. Initialize with a non-empty key has to come before the first request.
 */
#include "platform/sim/sim_ad_zone_network.h"

#include <spdlog/spdlog.h>

#include "platform/sim/sim_ad_player.h"

namespace platform {

SimAdZoneNetwork::SimAdZoneNetwork(SimAdSettings settings, SimAdPlayer& player)
    : settings_(std::move(settings)), player_(player) {}

const char* SimAdZoneNetwork::NameOf(Kind kind) {
  switch (kind) {
    case Kind::RewardedVideo: return "rewarded video";
    case Kind::Interstitial: return "interstitial";
    case Kind::NativeBanner: return "native banner";
  }
  // Each Kind returns inside the switch, which has no default, so a compiler's switch warning can
  // point out a newly added kind.
  return "";
}

void SimAdZoneNetwork::Initialize(const std::string& appKey, AdInitHandlers handlers) {
  // Requests made while the answer is on its way are served, as the phone clients do.
  initialized_ = !appKey.empty();
  // ok is a copy, so the answer reports on this call's key even if another Initialize changes
  // initialized_ first.
  delivery_.Post(0, [ok = initialized_, handlers = std::move(handlers)] {
    if (ok && handlers.onSuccess) handlers.onSuccess(kNetworkName);
    if (!ok && handlers.onError) handlers.onError("no application key");
  });
}

void SimAdZoneNetwork::SetConsent(bool personalisedAds) {
  // The stand-in serves the same ad to everybody: the choice is only logged.
  if (verbose()) spdlog::info("sim ads: personalised ads {}", personalisedAds ? "allowed" : "refused");
}

void SimAdZoneNetwork::RequestRewardedVideo(const std::string& zoneId, AdRequestHandlers handlers) {
  Request(Kind::RewardedVideo, zoneId, std::move(handlers));
}

void SimAdZoneNetwork::RequestInterstitial(const std::string& zoneId, AdRequestHandlers handlers) {
  Request(Kind::Interstitial, zoneId, std::move(handlers));
}

void SimAdZoneNetwork::RequestNativeBanner(const std::string& zoneId, AdRequestHandlers handlers) {
  Request(Kind::NativeBanner, zoneId, std::move(handlers));
}

void SimAdZoneNetwork::Request(Kind kind, const std::string& zoneId, AdRequestHandlers handlers) {
  if (!initialized_) {
    delivery_.Post(0, [onError = std::move(handlers.onError)] {
      if (onError) onError("not initialised");
    });
    return;
  }
  const SimAdSettings::Rule& rule = settings_.RuleFor(zoneId);
  // The outcome is fixed now, but the id is given out on delivery: of two requests with delays of
  // 2 and 0.5 seconds, the later one can get the lower number.
  delivery_.Post(rule.delaySeconds, [this, kind, zoneId, result = rule.result, handlers = std::move(handlers)] {
    if (result != SimAdSettings::Result::Fill) {
      if (verbose()) spdlog::info("sim ads: {} zone {}: {}", NameOf(kind), zoneId, SimAdSettings::ErrorOf(result));
      if (handlers.onError) handlers.onError(SimAdSettings::ErrorOf(result));
      return;
    }
    const std::string id = "sim-" + std::to_string(nextResponse_++);
    // Stored before onResponse runs, so the handler may show the ad straight away. A failed
    // request takes no number.
    responses_[id] = {kind, zoneId};
    if (verbose()) spdlog::info("sim ads: {} zone {} filled with {}", NameOf(kind), zoneId, id);
    if (handlers.onResponse) handlers.onResponse(id);
  });
}

void SimAdZoneNetwork::ShowRewardedVideo(const std::string& responseId, AdShowHandlers handlers) {
  ShowFullScreen(Kind::RewardedVideo, responseId, std::move(handlers));
}

void SimAdZoneNetwork::ShowInterstitial(const std::string& responseId, AdShowHandlers handlers) {
  ShowFullScreen(Kind::Interstitial, responseId, std::move(handlers));
}

void SimAdZoneNetwork::ShowFullScreen(Kind kind, const std::string& responseId, AdShowHandlers handlers) {
  // Holds handlers by reference and moves onError out of it, so it is only for use inside this
  // call, once, right before returning.
  auto fail = [this, kind, &handlers](std::string error) {
    spdlog::warn("sim ads: cannot show {}: {}", NameOf(kind), error);
    delivery_.Post(0, [onError = std::move(handlers.onError), error = std::move(error)] {
      if (onError) onError(error);
    });
  };
  auto it = responses_.find(responseId);
  // An id of another kind is refused but stays stored: an interstitial's id passed to
  // ShowRewardedVideo can still be shown as an interstitial.
  if (it == responses_.end() || it->second.kind != kind) {
    fail(std::string("no ") + NameOf(kind) + " with response id '" + responseId + "'");
    return;
  }
  // Tested before the erase, so a response refused because of a running ad can be shown later.
  if (player_.isPlaying()) {
    fail("another ad is on screen");
    return;
  }
  // Used up before playback starts; a second show with the same id ends in the "no ... with
  // response id" error.
  responses_.erase(it);
  SimAdPlayer::Playback playback;
  playback.videoSeconds = kind == Kind::RewardedVideo ? settings_.videoSeconds : 0;
  playback.onOpened = std::move(handlers.onOpened);
  playback.onRewarded = std::move(handlers.onRewarded);
  // The player's bool is dropped because onClosed takes no argument; a reward is reported through
  // onRewarded alone.
  playback.onClosed = [onClosed = std::move(handlers.onClosed)](bool) {
    if (onClosed) onClosed();
  };
  player_.Play(std::move(playback));
  if (verbose()) spdlog::info("sim ads: showing {}", responseId);
}

// The pointer leads into responses_. A std::map keeps it valid until that entry is erased, and
// ShowFullScreen erases only full-screen kinds.
const SimAdZoneNetwork::Response* SimAdZoneNetwork::NativeResponse(const std::string& responseId,
                                                                   const char* operation) const {
  auto it = responses_.find(responseId);
  if (it != responses_.end() && it->second.kind == Kind::NativeBanner) return &it->second;
  spdlog::warn("sim ads: {}: no native banner with response id '{}'", operation, responseId);
  return nullptr;
}

void SimAdZoneNetwork::ShowNativeBanner(const std::string& responseId, engine::GameObject&,
                                        NativeBannerHandlers handlers) {
  const Response* response = NativeResponse(responseId, "show");
  if (!response) {
    delivery_.Post(0, [onError = std::move(handlers.onError), responseId] {
      if (onError) onError("no native banner with response id '" + responseId + "'");
    });
    return;
  }
  // The game fills its own card from the answer; this network has no advertiser name.
  NativeAdContent ad = settings_.ad;
  ad.advertiser.clear();
  // Zone and ad are copied into the answer. The response stays stored, so showing the same banner
  // again answers again.
  delivery_.Post(0, [zoneId = response->zoneId, ad = std::move(ad), onOpened = std::move(handlers.onOpened)] {
    if (onOpened) onOpened(zoneId, ad);
  });
}

void SimAdZoneNetwork::RegisterNativeElements(const std::string& responseId, const NativeBannerElements& elements) {
  if (!NativeResponse(responseId, "register elements")) return;
  if (verbose()) {
    // Each comparison adds 0 or 1: a card with only a picture and a headline counts 2. The
    // elements are counted for the log and not kept.
    const int count = (elements.picture != nullptr) + (elements.icon != nullptr) + (elements.headline != nullptr) +
                      (elements.body != nullptr) + (elements.callToAction != nullptr);
    spdlog::info("sim ads: native banner {} shown on {} card elements", responseId, count);
  }
}

void SimAdZoneNetwork::ReportNativeClick(const std::string& responseId) {
  if (!NativeResponse(responseId, "click")) return;
  // Every click on a known banner counts, repeats included; an unknown id returns above without
  // counting or opening the page.
  ++nativeClicks_;
  if (verbose()) spdlog::info("sim ads: native banner {} clicked", responseId);
  SimAdSettings::OpenLanding(settings_.landingUrl);
}

}  // namespace platform
