/*
 * Keeps one native ad slot filled, from the first network, the second one or, with no connection,
 * the offline games. Request starts a load and returns; its handlers call Show, which fills the
 * labels and pictures and reveals the root, or RequestTry, which asks again after a moment.
 * RequestLoop refreshes the slot and goes by two marks: a non-empty ResponseID and IsReady
 * together mean an ad is on show. Answers come late, so the handlers check through generation_
 * before they touch the component. Call, Open, Close and Click serve the player's presses.
 */
#include "ads/native_banners.h"

#include <fmt/format.h>

#include "ads/game_ads.h"
#include "engagement/app.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/engine/animator.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/service_hub.h"

namespace {

// The bitmap is sized by width and height but the copy goes by the pixel count, so the two must
// agree. An empty image gives null, with which SetPicture clears the last ad's picture.
std::shared_ptr<const engine::Bitmap> PictureOf(const platform::AdImage& image) {
  if (image.empty()) return nullptr;
  auto bitmap = std::make_shared<engine::Bitmap>(image.width, image.height);
  std::copy(image.pixels.begin(), image.pixels.end(), bitmap->Pixels());
  return bitmap;
}

void SetText(engine::Label* label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetPicture(engine::Image* image, std::shared_ptr<const engine::Bitmap> picture) {
  if (image) image->sprite = std::move(picture);
}

engine::GameObject* ElementObject(engine::Component* component) { return component ? &component->gameObject() : nullptr; }

}  // namespace

bool NativeBanners::Offline() const {
  platform::Device* device = platform::ServiceHub::Get().device;
  return !device || !device->NetworkReachable();
}

void NativeBanners::ShowRoot(bool shown) {
  if (Native.Root) Native.Root->SetActive(shown);
}

void NativeBanners::Start() { StartCoroutine(Startup()); }

engine::Routine NativeBanners::Startup() {
  co_await engine::WaitSecondsRealtime{0.01f};
  ResponseID.clear();
  RequestFailedID = kRetries;
  // Without RunStartup the slot waits for OnActive, and no refresh loop is started for it.
  if (!Setting.RunStartup) co_return;
  EnableAd = true;
  Request();
  StartCoroutine(RequestLoop());
}

void NativeBanners::OnDestroy() {
  IsReady = false;
  ResponseID.clear();
  // True is the stop signal here, whatever the name suggests: RequestLoop ends at its next check.
  IsRequestLoop = true;
}

void NativeBanners::Request() {
  // Hidden until an ad is ready, so a slot whose request fails or is refused stays empty rather
  // than keeping the old ad.
  ShowRoot(false);
  GameAds* ads = GameAds::Core;
  if (!ads || !ads->NativeAccess()) {
    ResponseID.clear();
    RequestFailedID = kRetries;
    return;
  }
  if (!EnableAd) return;
  RequestID = engine::Random::Range(0, 999999);
  IsReady = false;
  if (Offline()) {
    ShowOffline();
    return;
  }
  // Makes earlier requests stale: if number 4 is still loading when OnActive asks again, the count
  // becomes 5 and the answer to 4 is dropped. The weak pointer expires with the component, so the
  // handlers may use `this` only after stale() has said no.
  const int generation = ++*generation_;
  const std::weak_ptr<int> current = generation_;
  // An answer finds its slot gone, or a newer request made, and is dropped.
  const auto stale = [current, generation] {
    const std::shared_ptr<int> live = current.lock();
    return !live || *live != generation;
  };
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  if (ads->AdsSupport.PrimaryNativeAd) {
    if (!hub.primaryAds) return;
    platform::AdRequestHandlers handlers;
    handlers.onResponse = [this, stale](const std::string& responseId) {
      if (stale()) return;
      GameAds::Log("[Native] " + Zone.ZoneName + " filled: " + responseId);
      ResponseID = responseId;
      RequestFailedID = kRetries;
      Show();
    };
    handlers.onError = [this, stale](const std::string& error) {
      if (stale()) return;
      GameAds::Log(fmt::format("[Native] {} request {} failed: {}", Zone.ZoneName, RequestID, error));
      RequestTry();
    };
    ads->Print(fmt::format("[Native] {} request {} for {}", Zone.ZoneName, RequestID, Zone.ZoneID));
    hub.primaryAds->RequestNativeBanner(Zone.ZoneID, std::move(handlers));
    return;
  }
  if (!hub.secondaryAds) return;
  NativeBanner = hub.secondaryAds->CreateNativeAd(Zone.ZoneSecondaryID);
  platform::NativeAdLoadHandlers handlers;
  handlers.onLoaded = [this, stale] {
    if (stale() || !NativeBanner) return;
    const std::string& advertiser = NativeBanner->content().advertiser;
    // RequestLoop needs a non-empty id to refresh the slot, so the advertiser's name or the
    // placement id serves as one.
    ResponseID = advertiser.empty() ? Zone.ZoneSecondaryID : advertiser;
    GameAds::Log("[Native] " + Zone.ZoneName + " loaded: " + ResponseID);
    RequestFailedID = kRetries;
    Show();
  };
  handlers.onError = [this, stale](const std::string& error) {
    if (stale()) return;
    GameAds::Log("[Native] " + Zone.ZoneName + " load failed: " + error);
    RequestTry();
  };
  ads->Print(fmt::format("[Native] {} request {} for {}", Zone.ZoneName, RequestID, Zone.ZoneSecondaryID));
  NativeBanner->Load(std::move(handlers));
}

void NativeBanners::RequestTry() {
  // RequestFailedID is the number of retries left. With 2 left, a failure asks again and leaves 1,
  // the next leaves 0, and the one after that ends the tries; an ad that loads fills the count
  // again.
  if (RequestFailedID <= 0 || Offline()) return;
  StartCoroutine(RetryLater());
}

engine::Routine NativeBanners::RetryLater() {
  co_await engine::WaitSecondsRealtime{0.5f};
  --RequestFailedID;
  Request();
}

bool NativeBanners::Fill(const platform::NativeAdContent& ad) {
  if (ad.headline.empty()) return false;
  SetText(Native.Title, ad.headline);
  SetText(Native.Description, ad.description);
  SetText(Native.CallToActionText, ad.callToAction);
  const std::shared_ptr<const engine::Bitmap> icon = PictureOf(ad.icon);
  SetPicture(Native.SmallIcon, icon);
  SetPicture(Native.Icon, icon);
  if (!Setting.StandardAd) SetPicture(Native.LandscapeBanner, PictureOf(ad.mainImage));
  return true;
}

void NativeBanners::Show() {
  GameAds* ads = GameAds::Core;
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  if (ads && ads->AdsSupport.PrimaryNativeAd) {
    if (!hub.primaryAds) return;
    const std::weak_ptr<int> alive = generation_;
    platform::NativeBannerHandlers handlers;
    handlers.onOpened = [this, alive](const std::string&, const platform::NativeAdContent& ad) {
      if (alive.expired()) return;
      // The content arrives with the opening, not with the response id, so an ad with no headline
      // is found out here. The cleared id leaves RequestLoop idle, and no retry is made.
      if (!Fill(ad)) {
        ResponseID.clear();
        IsReady = false;
        return;
      }
      platform::NativeBannerElements elements;
      if (!Setting.StandardAd) elements.picture = ElementObject(Native.LandscapeBanner);
      elements.icon = ElementObject(Native.Icon);
      elements.headline = ElementObject(Native.Title);
      elements.body = ElementObject(Native.Description);
      elements.callToAction = ElementObject(Native.CallToActionText);
      if (platform::ZoneAdNetwork* network = platform::ServiceHub::Get().primaryAds)
        network->RegisterNativeElements(ResponseID, elements);
      ShowRoot(true);
      IsReady = true;
      GameAds::Log("[Native] " + Zone.ZoneName + " shown: " + ad.headline);
    };
    handlers.onError = [this, alive](const std::string& error) {
      if (alive.expired()) return;
      GameAds::Log("[Native] " + Zone.ZoneName + " show failed: " + error);
      ResponseID.clear();
      IsReady = false;
      RequestTry();
    };
    hub.primaryAds->ShowNativeBanner(ResponseID, gameObject(), std::move(handlers));
    return;
  }
  if (NativeBanner && Fill(NativeBanner->content())) {
    ShowRoot(true);
    IsReady = true;
    GameAds::Log("[Native] " + Zone.ZoneName + " shown: " + NativeBanner->content().headline);
    return;
  }
  GameAds::Log("[Native] " + Zone.ZoneName + ": the loaded ad has nothing to show");
  ResponseID.clear();
  IsReady = false;
}

void NativeBanners::ShowOffline() {
  GameAds* ads = GameAds::Core;
  if (!ads || !ads->Database.Settings.OfflineMode || !Setting.OfflineSupport) return;
  RequestFailedID = kRetries;
  // Any id: the refresh loop counts the card as shown.
  ResponseID = std::to_string(static_cast<std::int64_t>(engine::Random::Range(2, 23)) << 32);
  // May give none: the root then stays hidden, and IsReady, still false from Request, keeps
  // RequestLoop from going on.
  GameOffline = ads->OfflineDatabase.GetGame();
  if (!GameOffline) return;
  const GamesList& game = *GameOffline;
  ads->Print("[Native] " + Zone.ZoneName + " offline: " + game.Name);
  SetText(Native.Title, game.Title.empty() ? std::string() : game.Title.front());
  SetText(Native.Description, game.Description.empty() ? std::string() : game.Description.front());
  SetText(Native.CallToActionText, game.Buttons.empty() ? std::string() : game.Buttons.front());
  const GamesList::Picture icon = game.Icon.empty() ? nullptr : game.Icon.front();
  SetPicture(Native.SmallIcon, icon);
  SetPicture(Native.Icon, icon);
  // A game with no banner has nothing for the large panel, so Call opens its store page instead
  // while offline.
  if (!Setting.StandardAd && !game.Banner.empty()) SetPicture(Native.LandscapeBanner, game.Banner.front());
  StartCoroutine(RevealOffline());
}

engine::Routine NativeBanners::RevealOffline() {
  co_await engine::WaitSecondsRealtime{0.3f};
  ShowRoot(true);
  IsReady = true;
}

// Checks ten times a second, then waits out the refresh time once an ad is on show. With a
// NativeRequestTime of 30, an ad shown at 10 s gives way to a new request at about 40 s. Request
// clears IsReady, so the next refresh time is counted from the next ad shown, not from the
// request.
engine::Routine NativeBanners::RequestLoop() {
  while (true) {
    co_await engine::WaitSecondsRealtime{0.1f};
    if (IsRequestLoop) {
      GameAds::Log("RequestLoop = BREAK");
      co_return;
    }
    if (ResponseID.empty() || !IsReady) continue;
    const float refresh = GameAds::Core ? static_cast<float>(GameAds::Core->Database.Primary.NativeRequestTime) : 0;
    co_await engine::WaitSecondsRealtime{refresh};
    // A slot switched off during the wait is caught by the EnableAd test in Request.
    Request();
  }
}

void NativeBanners::OnActive() {
  RequestFailedID = kRetries;
  ResponseID.clear();
  // Has to be true before Request, which otherwise returns without asking.
  EnableAd = true;
  Request();
}

void NativeBanners::OnDeactive() {
  ShowRoot(false);
  ResponseID.clear();
  EnableAd = false;
}

void NativeBanners::Call() {
  if (!Native.Root || !Native.Root->activeInHierarchy()) return;
  const GameAds* ads = GameAds::Core;
  if (Offline() && ads && ads->Database.Settings.OfflineMode && Setting.OfflineSupport && GameOffline &&
      GameOffline->Banner.empty()) {
    OpenStorePage();
    return;
  }
  Open();
}

void NativeBanners::Open() {
  if (Native.BanerAnim) Native.BanerAnim->Play("OpenFrame");
  StartCoroutine(DisplayPanel(false));
}

void NativeBanners::Close() {
  if (Native.BanerAnim) Native.BanerAnim->Play("CloseFrame");
  StartCoroutine(DisplayPanel(true));
}

engine::Routine NativeBanners::DisplayPanel(bool IsClose) {
  engine::FadeGroup* fade = Native.BigBanner ? Native.BigBanner->GetComponent<engine::FadeGroup>() : nullptr;
  if (!fade) co_return;
  if (!IsClose) {
    // Transparent before it becomes active, so the panel does not flash up at full opacity.
    fade->alpha = 0;
    Native.BigBanner->SetActive(true);
    while (fade->alpha < 1) {
      co_await engine::NextFrame{};
      // The clamp lands on exactly 1, which ends the loop; at a speed of 5 a second the whole fade
      // would take 0.2 s.
      fade->alpha = std::min(1.f, fade->alpha + kOpenSpeed * engine::Time::unscaledDeltaTime);
    }
  } else {
    while (fade->alpha > 0) {
      co_await engine::NextFrame{};
      fade->alpha = std::max(0.f, fade->alpha - kCloseSpeed * engine::Time::unscaledDeltaTime);
    }
  }
  Native.BigBanner->SetActive(!IsClose);
  fade->alpha = 1;
}

void NativeBanners::Click() {
  const GameAds* ads = GameAds::Core;
  // With a connection, the click is reported to the network that serves native ads; without one,
  // the store page of the offline game opens.
  if (!Offline()) {
    platform::ServiceHub& hub = platform::ServiceHub::Get();
    if (ads && ads->AdsSupport.PrimaryNativeAd) {
      if (hub.primaryAds) hub.primaryAds->ReportNativeClick(ResponseID);
    } else if (NativeBanner) {
      NativeBanner->RecordClick();
    }
    return;
  }
  if (ads && ads->Database.Settings.OfflineMode && Setting.OfflineSupport) OpenStorePage();
}

void NativeBanners::OpenStorePage() {
  // With no game picked yet, or one without a package, the press does nothing.
  if (!GameOffline || GameOffline->GetPackage().empty()) return;
  App::Run(GameOffline->GetPackage());
}
