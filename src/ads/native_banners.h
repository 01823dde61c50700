#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/offline_games.h"
#include "platform/ads.h"
#include "platform/engine/component.h"

namespace engine {
class Animator;
class Image;
class Label;
}  // namespace engine

// The ids of one native ad slot.
struct ZoneAds {
  std::string ZoneName;
  std::string ZoneID;           // the first network's zone
  std::string ZoneSecondaryID;  // the second network's placement
};

// The card's screen elements. Either picture may be missing.
struct NativeAds {
  bool Active = false;
  engine::GameObject* Root = nullptr;       // the small card
  engine::GameObject* BigBanner = nullptr;  // the large card, with a fade group
  engine::Animator* BanerAnim = nullptr;
  engine::Image* SmallIcon = nullptr;
  engine::Image* Icon = nullptr;
  engine::Label* Title = nullptr;
  engine::Label* Description = nullptr;
  engine::GameObject* CallToAction = nullptr;
  engine::Label* CallToActionText = nullptr;
  engine::Image* LandscapeBanner = nullptr;
};

struct AdSettings {
  bool StandardAd = false;      // the card has no landscape picture
  bool RunStartup = false;      // request as soon as the slot starts
  bool OfflineSupport = false;  // show the maker's own games while offline
};

// One native ad card on a screen: requests an ad from the network that serves native ads, fills the
// card, refreshes it every while, and shows one of the maker's games while there is no network.
class NativeBanners : public engine::Component {
 public:
  static constexpr int kRetries = 3;
  // Opacity per second of the large card's fade.
  static constexpr float kOpenSpeed = 10;
  static constexpr float kCloseSpeed = 5;

  ZoneAds Zone;
  NativeAds Native;
  AdSettings Setting;
  int RequestID = 0;
  std::string ResponseID;
  bool IsReady = false;
  int RequestFailedID = kRetries;
  bool EnableAd = false;
  bool IsRequestLoop = false;
  std::unique_ptr<platform::PlacementNativeAd> NativeBanner;
  std::optional<GamesList> GameOffline;

  void Request();
  void RequestTry();
  void Show();
  void ShowOffline();
  void OnActive();
  void OnDeactive();
  // A tap on the small card.
  void Call();
  void Open();
  void Close();
  // The call to action.
  void Click();

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Startup();
  engine::Routine RequestLoop();
  engine::Routine RetryLater();
  engine::Routine RevealOffline();
  engine::Routine DisplayPanel(bool IsClose);
  // Fills the texts and pictures; false when the ad gave nothing to show.
  bool Fill(const platform::NativeAdContent& ad);
  void OpenStorePage();
  bool Offline() const;
  void ShowRoot(bool shown);

  // Answers of the networks for a request that has been replaced find this changed.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};
