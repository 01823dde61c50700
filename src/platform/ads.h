// The two ad network clients. Every answer arrives later, on the main thread, through the handlers
// given with the call, never from inside the call itself: the ad logic sees the order a phone gives.
// A handler left empty is simply not called. The desktop stand-ins live in sim/, scripted doubles in
// doubles/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace platform {

// Pixels as premultiplied 32-bit ARGB, row by row (the engine's bitmap layout).
struct AdImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
};

// What a native ad shows on the game's own card.
struct NativeAdContent {
  std::string advertiser;    // empty on the zone network
  std::string headline;
  std::string description;
  std::string callToAction;
  AdImage icon;
  AdImage mainImage;         // the landscape picture
};

// ---------------------------------------------------------------------------------------------
// The first network: a request for a zone answers with a response id; showing uses that id once.

struct AdInitHandlers {
  std::function<void(const std::string& networkName)> onSuccess;
  std::function<void(const std::string& error)> onError;
};

struct AdRequestHandlers {
  std::function<void(const std::string& responseId)> onResponse;
  std::function<void(const std::string& error)> onError;
};

// A video reports opened, then rewarded when watched to its end, then closed. An interstitial
// reports opened and closed. A show error ends the showing with nothing else.
struct AdShowHandlers {
  std::function<void()> onOpened;
  std::function<void()> onRewarded;
  std::function<void()> onClosed;
  std::function<void(const std::string& error)> onError;
};

struct NativeBannerHandlers {
  std::function<void(const std::string& zoneId, const NativeAdContent& ad)> onOpened;
  std::function<void(const std::string& error)> onError;
};

// The parts of the game's card that show a native banner, for the network's impression count.
struct NativeBannerElements {
  engine::GameObject* picture = nullptr;
  engine::GameObject* icon = nullptr;
  engine::GameObject* headline = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* callToAction = nullptr;
};

class ZoneAdNetwork {
 public:
  virtual ~ZoneAdNetwork() = default;

  virtual void Initialize(const std::string& appKey, AdInitHandlers handlers) = 0;
  virtual void SetConsent(bool personalisedAds) = 0;
  virtual void SetLogLevel(int level) = 0;

  virtual void RequestRewardedVideo(const std::string& zoneId, AdRequestHandlers handlers) = 0;
  virtual void RequestInterstitial(const std::string& zoneId, AdRequestHandlers handlers) = 0;
  virtual void RequestNativeBanner(const std::string& zoneId, AdRequestHandlers handlers) = 0;

  virtual void ShowRewardedVideo(const std::string& responseId, AdShowHandlers handlers) = 0;
  virtual void ShowInterstitial(const std::string& responseId, AdShowHandlers handlers) = 0;
  virtual void ShowNativeBanner(const std::string& responseId, engine::GameObject& host,
                                NativeBannerHandlers handlers) = 0;
  virtual void RegisterNativeElements(const std::string& responseId, const NativeBannerElements& elements) = 0;
  virtual void ReportNativeClick(const std::string& responseId) = 0;
};

// ---------------------------------------------------------------------------------------------
// The second network: a placement is prepared once and loads by itself (again after each showing);
// showing uses the placement id and the outcome comes through the listeners.

struct AdReward {
  bool rewarded = false;  // watched to the end
  std::string placementId;
};

struct PlacementAdListener {
  std::function<void(const std::string& placementId, const std::string& reason)> onError;
  std::function<void(const std::string& placementId)> onRewardedLoaded;
  std::function<void(const AdReward& reward)> onRewardedClosed;
  std::function<void(const std::string& placementId)> onInterstitialLoaded;
  std::function<void(const std::string& placementId)> onInterstitialClosed;
};

struct NativeAdLoadHandlers {
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onError;
};

// One native ad of a placement. Destroying it drops its pending answers.
class PlacementNativeAd {
 public:
  virtual ~PlacementNativeAd() = default;

  virtual const std::string& placementId() const = 0;
  virtual void Load(NativeAdLoadHandlers handlers) = 0;
  // Empty until loaded.
  virtual const NativeAdContent& content() const = 0;
  virtual void RecordClick() = 0;
};

class PlacementAdNetwork {
 public:
  virtual ~PlacementAdNetwork() = default;

  virtual void SetLogging(bool enabled) = 0;
  virtual void Configure(const std::string& appKey) = 0;
  virtual void PrepareRewarded(const std::string& placementId) = 0;
  virtual void PrepareInterstitial(const std::string& placementId) = 0;
  virtual bool IsLoaded(const std::string& placementId) const = 0;
  virtual void Show(const std::string& placementId) = 0;
  // Listeners stay for the life of the network.
  virtual void AddListener(PlacementAdListener listener) = 0;
  virtual std::unique_ptr<PlacementNativeAd> CreateNativeAd(const std::string& placementId) = 0;
};

}  // namespace platform
