/*
 * Takes one interstitial at a time from the request to its close. Request hands over to
 * RequestAds, at once or through ReturnRoutine; RequestRoutine waits for the first network's
 * answer or goes straight on for the second, and ShowRoutine waits for the close. WaitRequest is
 * the lock over that whole path: Request raises it and the step that ends the path lowers it, so a
 * new way out has to lower it too.
 */
#include "ads/interstitial_ad.h"

#include <spdlog/spdlog.h>

#include "ads/ads_listener.h"
#include "ads/game_ads.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/engine/time.h"
#include "platform/service_hub.h"

// The constructor is private because shared_from_this needs an object already owned by a
// shared_ptr.
std::shared_ptr<InterstitialAd> InterstitialAd::Create(GameAds& ads, std::string pageZone, std::string pauseZone) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(ads, std::move(pageZone), std::move(pauseZone)));
}

InterstitialAd::InterstitialAd(GameAds& ads, std::string pageZone, std::string pauseZone)
    : PAGE_ZONE(std::move(pageZone)), PAUSE_ZONE(std::move(pauseZone)), ads_(ads) {}

void InterstitialAd::Request(bool pause, float seconds) {
  platform::Device* device = platform::ServiceHub::Get().device;
  // While an ad is in progress a pause is ignored too, so Request cannot move PAUSE_TIMER, from
  // which RequestRoutine counts its timeout.
  if (!device || !device->NetworkReachable() || WaitRequest) return;
  if (pause) {
    PAUSE_TIMER = engine::Time::unscaledTime;
    return;
  }
  WaitRequest = true;
  if (seconds <= 0)
    RequestAds(false);
  else
    ads_.StartCoroutine(ReturnRoutine(shared_from_this(), seconds));
}

// `self` keeps the controller alive across the waits, as it does in the other routines.
engine::Routine InterstitialAd::ReturnRoutine(std::shared_ptr<InterstitialAd> self, float seconds) {
  co_await engine::WaitSecondsRealtime{0.1f};
  // With `seconds` at 30, leaving at 100 and returning at 120 gives about 20: no ad, and the lock
  // is released.
  if (engine::Time::unscaledTime - PAUSE_TIMER >= seconds) {
    PAUSE_TIMER = engine::Time::unscaledTime;
    RequestAds(true);
  } else {
    WaitRequest = false;
  }
}

void InterstitialAd::RequestAds(bool pause) {
  const std::string& zone = pause ? PAUSE_ZONE : PAGE_ZONE;
  if (zone.empty()) {
    WaitRequest = false;
    return;
  }
  // Each request gets fresh marks, so a late answer to an earlier one still sees its own `broken`
  // and is dropped.
  attempt_ = std::make_shared<Attempt>();
  PAUSE_TIMER = engine::Time::unscaledTime;
  ads_.StartCoroutine(RequestRoutine(shared_from_this(), pause));
}

engine::Routine InterstitialAd::RequestRoutine(std::shared_ptr<InterstitialAd> self, bool pause) {
  const std::shared_ptr<Attempt> attempt = attempt_;
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  if (ads_.AdsSupport.PrimaryInterstitialAd) {
    if (hub.primaryAds) {
      // Held weakly, so handlers kept by the network do not keep the controller alive.
      std::weak_ptr<InterstitialAd> weak = self;
      platform::AdRequestHandlers handlers;
      handlers.onResponse = [weak, attempt](const std::string& responseId) {
        auto ad = weak.lock();
        if (!ad || responseId.empty() || attempt->broken) return;
        attempt->shown = true;
        ad->Show(responseId);
      };
      handlers.onError = [](const std::string& error) { spdlog::warn("[Interstitial] request error: {}", error); };
      hub.primaryAds->RequestInterstitial(pause ? PAUSE_ZONE : PAGE_ZONE, std::move(handlers));
    } else {
      spdlog::error("[Interstitial] no first ad network");
    }
  } else if (!attempt->broken) {
    attempt->shown = true;
    Show({});
  }
  while (true) {
    co_await engine::WaitSecondsRealtime{0.1f};
    // Once shown, ShowRoutine owns the lock and releases it, so this routine leaves without
    // touching WaitRequest.
    if (attempt->shown) co_return;
    if (engine::Time::unscaledTime - PAUSE_TIMER >= TIMEOUT) {
      attempt->broken = true;
      WaitRequest = false;
      co_return;
    }
  }
}

void InterstitialAd::Show(const std::string& responseId) {
  ads_.StartCoroutine(ShowRoutine(shared_from_this(), responseId));
}

engine::Routine InterstitialAd::ShowRoutine(std::shared_ptr<InterstitialAd> self, std::string responseId) {
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  if (ads_.AdsSupport.PrimaryInterstitialAd) {
    // Shared with the handlers, which may still be called after this routine has given up waiting.
    auto done = std::make_shared<bool>(false);
    if (hub.primaryAds) {
      platform::AdShowHandlers handlers;
      handlers.onOpened = [] {
        spdlog::info("[Interstitial] opened");
        if (GameAds::Core) ++GameAds::Core->InterstitialsShown;
      };
      handlers.onClosed = [done] { *done = true; };
      handlers.onError = [done](const std::string& error) {
        spdlog::warn("[Interstitial] show error: {}", error);
        *done = true;
      };
      hub.primaryAds->ShowInterstitial(responseId, std::move(handlers));
    } else {
      *done = true;
    }
    // Bounded: a network that never reports the close must not block every later interstitial.
    const float started = engine::Time::unscaledTime;
    while (!*done && engine::Time::unscaledTime - started < kShowingLimitSeconds)
      co_await engine::WaitSecondsRealtime{0.1f};
    co_await engine::WaitSecondsRealtime{0.2f};
    WaitRequest = false;
    co_return;
  }
  AdsListener* listener = AdsListener::Core;
  if (!listener) {
    WaitRequest = false;
    co_return;
  }
  // Cleared before the showing starts: a mark left from an earlier ad would end the wait below at
  // once.
  listener->InterstitialCloseAd = false;
  // Nothing shown means no close report will come: the showing ends here rather than block every
  // later interstitial of the run.
  if (!listener->ShowAds()) {
    WaitRequest = false;
    co_return;
  }
  ++ads_.InterstitialsShown;
  const float started = engine::Time::unscaledTime;
  // Core is read again on each pass, since the listener may go away between two waits.
  while (AdsListener::Core && !AdsListener::Core->InterstitialCloseAd &&
         engine::Time::unscaledTime - started < kShowingLimitSeconds)
    co_await engine::WaitSecondsRealtime{0.1f};
  co_await engine::WaitSecondsRealtime{0.2f};
  WaitRequest = false;
  if (AdsListener::Core) AdsListener::Core->InterstitialCloseAd = false;
}
