#pragma once

namespace engine {
class Scene;
}

// The ad manager's object (ads/game_ads.cpp), made once with the first screen and kept for the run,
// with the second network's listener and, when the ad settings ask for it, the debug overlay: the
// message log and three buttons that clear it, ask for an interstitial and play a video.
class AdsManagerView {
 public:
  static constexpr const char* kObject = "GameAds";
  static constexpr const char* kDebug = "AdsDebug";
  static constexpr const char* kClear = "AdsDebugClear";
  static constexpr const char* kInterstitial = "AdsDebugInterstitial";
  static constexpr const char* kVideo = "AdsDebugVideo";
  static constexpr const char* kMessage = "AdsDebugMessage";

  static void Build(engine::Scene& scene);
};
