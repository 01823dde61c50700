// The second ad network on the desktop: prepared placements load (or fail) by the sim settings of
// their id, full-screen ads play on the shared SimAdPlayer, and each showing reloads its placement.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/sim/sim_ad_delivery.h"
#include "platform/sim/sim_ad_settings.h"

namespace platform {

class SimAdPlayer;

class SimAdPlacementNetwork final : public PlacementAdNetwork {
 public:
  SimAdPlacementNetwork(SimAdSettings settings, SimAdPlayer& player);

  void SetLogging(bool enabled) override { logging_ = enabled; }
  void Configure(const std::string& appKey) override { configured_ = !appKey.empty(); }
  void PrepareRewarded(const std::string& placementId) override;
  void PrepareInterstitial(const std::string& placementId) override;
  bool IsLoaded(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;
  void AddListener(PlacementAdListener listener) override { listeners_.push_back(std::move(listener)); }
  std::unique_ptr<PlacementNativeAd> CreateNativeAd(const std::string& placementId) override;

 private:
  struct Placement {
    bool rewarded = false;
    bool loaded = false;
    bool loading = false;
  };

  void Prepare(const std::string& placementId, bool rewarded);
  // The first load of a prepared placement, or its reload after a showing.
  void Load(const std::string& placementId, bool reload);
  void ReportError(const std::string& placementId, const std::string& reason);
  // Calls one event of every listener; a listener may add listeners meanwhile.
  template <typename Event, typename... Args>
  void Emit(Event PlacementAdListener::*event, const Args&... args);

  SimAdSettings settings_;
  SimAdPlayer& player_;
  bool configured_ = false;
  bool logging_ = false;
  std::map<std::string, Placement> placements_;
  std::vector<PlacementAdListener> listeners_;
  SimAdDelivery delivery_;
};

}  // namespace platform
