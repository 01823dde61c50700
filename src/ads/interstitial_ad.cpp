/*
 * Runs one full-screen ad at a time, from the asking to the close. Request takes the WaitRequest
 * flag, RequestAds opens a new Attempt whose coroutine polls for an answer and a free turn, and
 * ShowRoutine shows the ad and waits for its end. WaitRequest is the lock of the whole chain: each
 * way out has to clear it, or later requests are ignored for good. The coroutines carry a shared
 * pointer to the object, which keeps it alive while they wait.
 */
#include "ads/interstitial_ad.h"

#include <optional>

#include "ads/ads_listener.h"
#include "ads/game_ads.h"
#include "framework/panel_turns.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/engine/time.h"
#include "platform/service_hub.h"

std::shared_ptr<InterstitialAd> InterstitialAd::Create(GameAds& ads, std::string pageZone, std::string pauseZone) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(ads, std::move(pageZone), std::move(pauseZone)));
}

InterstitialAd::InterstitialAd(GameAds& ads, std::string pageZone, std::string pauseZone)
    : PAGE_ZONE(std::move(pageZone)), PAUSE_ZONE(std::move(pauseZone)), ads_(ads) {}

void InterstitialAd::Request(bool pause, float seconds) {
  platform::Device* device = platform::ServiceHub::Get().device;
  // While an ad is in progress, pauses are ignored too: PAUSE_TIMER then times the request, and a
  // new mark would stretch its time-out.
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

engine::Routine InterstitialAd::ReturnRoutine(std::shared_ptr<InterstitialAd> self, float seconds) {
  co_await engine::WaitSecondsRealtime{0.1f};
  // PAUSE_TIMER marks the departure: with a mark at 100 and `seconds` 30, a return at 120 releases
  // the lock without an ad, and one at 140 asks for one.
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
  // A fresh object for each request, so a late answer to an earlier one cannot mark this one as
  // filled.
  attempt_ = std::make_shared<Attempt>();
  PAUSE_TIMER = engine::Time::unscaledTime;
  ads_.StartCoroutine(RequestRoutine(shared_from_this(), pause));
}

engine::Routine InterstitialAd::RequestRoutine(std::shared_ptr<InterstitialAd> self, bool pause) {
  const std::shared_ptr<Attempt> attempt = attempt_;
  const std::string zone = pause ? PAUSE_ZONE : PAGE_ZONE;
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  if (ads_.AdsSupport.PrimaryInterstitialAd) {
    if (hub.primaryAds) {
      ads_.Print("[Interstitial] request " + zone);
      std::weak_ptr<InterstitialAd> weak = self;
      platform::AdRequestHandlers handlers;
      handlers.onResponse = [weak, attempt](const std::string& responseId) {
        auto ad = weak.lock();
        // The network may answer after the controller is gone or the time-out has passed; either
        // way the answer is dropped.
        if (!ad || responseId.empty() || attempt->broken) return;
        ad->ads_.Print("[Interstitial] filled: " + responseId);
        attempt->filled = true;
        attempt->responseId = responseId;
        ad->ShowInTurn(*attempt);
      };
      handlers.onError = [](const std::string& error) { GameAds::Log("[Interstitial] request error: " + error, true); };
      hub.primaryAds->RequestInterstitial(zone, std::move(handlers));
    } else {
      ads_.Print("[Interstitial] no first ad network", true);
    }
  } else if (!attempt->broken) {
    // The second network is reached through its listener, so there is no answer to wait for here;
    // ShowRoutine finds out whether an ad is loaded.
    attempt->filled = true;
    ShowInTurn(*attempt);
  }
  while (true) {
    co_await engine::WaitSecondsRealtime{0.1f};
    // The turn is tried before the time-out. An ad filled after 10 s behind an open panel shows at
    // the first check after the panel closes, if that comes within 25 s of the request; otherwise
    // it is given up.
    if (ShowInTurn(*attempt)) co_return;
    if (engine::Time::unscaledTime - PAUSE_TIMER >= TIMEOUT) {
      attempt->broken = true;
      WaitRequest = false;
      ads_.Print(attempt->filled ? "[Interstitial] no turn to show within the time-out: given up"
                                 : "[Interstitial] no ad within the time-out: given up");
      co_return;
    }
  }
}

bool InterstitialAd::ShowInTurn(Attempt& attempt) {
  // The network's handler and the polling loop both come here; `shown`, set before Show, keeps the
  // second of them from showing the ad again and lets the loop end.
  if (attempt.shown) return true;
  if (!attempt.filled || !PanelTurns::MayOpen(PanelTurns::Kind::Ad)) return false;
  attempt.shown = true;
  Show(attempt.responseId);
  return true;
}

void InterstitialAd::Show(const std::string& responseId) {
  ads_.StartCoroutine(ShowRoutine(shared_from_this(), responseId));
}

engine::Routine InterstitialAd::ShowRoutine(std::shared_ptr<InterstitialAd> self, std::string responseId) {
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  // Nothing else opens by itself over the ad, wherever its network draws it.
  std::optional<PanelTurns::ScreenHold> hold;
  if (ads_.AdsSupport.PrimaryInterstitialAd) {
    auto done = std::make_shared<bool>(false);
    if (hub.primaryAds) {
      platform::AdShowHandlers handlers;
      handlers.onOpened = [] {
        GameAds::Log("[Interstitial] opened");
        if (GameAds::Core) ++GameAds::Core->InterstitialsShown;
      };
      handlers.onClosed = [done] {
        GameAds::Log("[Interstitial] closed");
        *done = true;
      };
      handlers.onError = [done](const std::string& error) {
        GameAds::Log("[Interstitial] show error: " + error, true);
        *done = true;
      };
      hold.emplace();
      hub.primaryAds->ShowInterstitial(responseId, std::move(handlers));
    } else {
      *done = true;
    }
    // Bounded: a network that never reports the close must not block every later interstitial.
    const float started = engine::Time::unscaledTime;
    while (!*done && engine::Time::unscaledTime - started < kShowingLimitSeconds)
      co_await engine::WaitSecondsRealtime{0.1f};
    hold.reset();
    co_await engine::WaitSecondsRealtime{0.2f};
    WaitRequest = false;
    co_return;
  }
  AdsListener* listener = AdsListener::Core;
  if (!listener) {
    WaitRequest = false;
    co_return;
  }
  // Cleared before ShowAds: a close left from an earlier ad would end this wait at once, and
  // clearing later could wipe out this ad's own.
  listener->InterstitialCloseAd = false;
  // Nothing shown means no close report will come: the showing ends here rather than block every
  // later interstitial of the run.
  if (!listener->ShowAds()) {
    ads_.Print("[Interstitial] the placement has not loaded: nothing shown");
    WaitRequest = false;
    co_return;
  }
  hold.emplace();
  ads_.Print("[Interstitial] shown");
  ++ads_.InterstitialsShown;
  const float started = engine::Time::unscaledTime;
  // The listener is looked up anew at each check, as it may go away during a wait.
  while (AdsListener::Core && !AdsListener::Core->InterstitialCloseAd &&
         engine::Time::unscaledTime - started < kShowingLimitSeconds)
    co_await engine::WaitSecondsRealtime{0.1f};
  hold.reset();
  co_await engine::WaitSecondsRealtime{0.2f};
  WaitRequest = false;
  if (AdsListener::Core) AdsListener::Core->InterstitialCloseAd = false;
}
