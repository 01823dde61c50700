// The second ad network for tests. Each load (a prepare, the reload after a showing, a native ad's
// load) takes the next scripted load; each showing of a loaded placement the next scripted show.
// Answers come later through the engine's delayed calls; calls are recorded as lines of text
// ("PrepareRewarded video-1", "Show video-1", ...). A load or showing with nothing scripted is
// recorded and never answered; showing a placement that has not loaded reports the error
// "not loaded". The network must outlive its native ads.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/doubles/scripted_ad_outcomes.h"
#include "platform/sim/sim_ad_delivery.h"

namespace platform {

class ScriptedAdPlacementNetwork final : public PlacementAdNetwork {
 public:
  void ScriptLoad(ScriptedAdLoad outcome) { loads_.push_back(std::move(outcome)); }
  void ScriptShow(ScriptedAdShow outcome) { shows_.push_back(std::move(outcome)); }

  const std::vector<std::string>& calls() const { return calls_; }

  void SetLogging(bool enabled) override;
  void Configure(const std::string& appKey) override { calls_.push_back("Configure " + appKey); }
  void PrepareRewarded(const std::string& placementId) override;
  void PrepareInterstitial(const std::string& placementId) override;
  bool IsLoaded(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;
  void AddListener(PlacementAdListener listener) override;
  std::unique_ptr<PlacementNativeAd> CreateNativeAd(const std::string& placementId) override;

 private:
  struct Placement {
    bool rewarded = false;
    bool loaded = false;
  };

  void Prepare(const char* call, const std::string& placementId, bool rewarded);
  void Load(const std::string& placementId);
  bool NextLoad(ScriptedAdLoad& outcome);
  void Emit(const std::function<void(const PlacementAdListener&)>& event);

  std::deque<ScriptedAdLoad> loads_;
  std::deque<ScriptedAdShow> shows_;
  std::map<std::string, Placement> placements_;
  std::vector<PlacementAdListener> listeners_;
  std::vector<std::string> calls_;
  SimAdDelivery delivery_;
};

}  // namespace platform
