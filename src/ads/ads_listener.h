#pragma once

#include <string>

#include "platform/engine/component.h"

// The game's listener on the second ad network: its placements and the events they report.
class AdsListener : public engine::Component {
 public:
  static inline AdsListener* Core = nullptr;

  std::string VideoResponseId;         // the rewarded placement
  std::string InterstitialResponseId;  // the interstitial placement
  bool InterstitialCloseAd = false;    // the interstitial on show was closed

  // Prepares both placements and hooks their events.
  void SecondarySetup(const std::string& VideoId, const std::string& InterstitialId);
  // Shows the interstitial placement when it has loaded and no rewarded video just played; false
  // when nothing was shown (no close report will come).
  bool ShowAds();

  void Awake() override { Core = this; }
  void OnDestroy() override;
};
