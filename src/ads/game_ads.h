#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/ads_data.h"
#include "ads/interstitial_ad.h"
#include "ads/offline_games.h"
#include "ads/video.h"
#include "ads/video_limit.h"
#include "core/sr_msg.h"
#include "platform/engine/component.h"
#include "platform/engine/task.h"

// The ad manager: one for the whole run, kept across scene loads. It holds the build's ad settings,
// the switches of the three ad kinds and which network serves each, and runs the rewarded-video and
// interstitial controllers.
class GameAds : public engine::Component {
 public:
  static inline GameAds* Core = nullptr;
  static constexpr float kStartupBlockSeconds = 20;
  static constexpr float kIgnoreAfterVideoSeconds = 1;
  static constexpr std::size_t kMessageLimit = 4000;  // bytes of the debug log kept

  AdsData Database;
  OfflineGames OfflineDatabase;
  ::AdsSupport AdsSupport;
  bool VideoRewardingSupport = false;
  bool InterstitialSupport = false;
  bool NativeSupport = false;
  std::shared_ptr<::InterstitialAd> InterstitialAd;
  std::shared_ptr<Video> VideoAd;
  // The rewarded ad each network has ready to show (Video::ResponseId): the first's, the second's.
  std::array<std::string, 2> ReadyVideoIds;
  bool IgnoreInterstitialAd = false;
  float StartupTimer = 0;
  std::string Message;
  bool InitializeAds = false;
  // Interstitials shown and rewarded videos watched to their end in this run, for the snapshot.
  int InterstitialsShown = 0;
  int VideosWatched = 0;
  std::function<void(bool)> WaitingCallback;
  std::function<void(const std::string&)> PrintCallback;
  std::function<void(const std::string&, const std::string&, const std::string&)> DialogCallback;

  // Installs a support record; the first call also starts the networks, and a later one that moves
  // an ad kind to the second network starts that network then.
  void SetAdsManager(const ::AdsSupport& Ads);
  // Every ad kind through the first network, no random choice.
  void SetFastAdsManager();
  // The master switch of the build's settings.
  bool AdsAccess() const { return Database.Settings.OfflineMode; }
  // The message log: the game's log and, with the debug setting, the debug overlay's. A warning goes
  // to the game's log as one.
  void Print(const std::string& message, bool warning = false);
  // Print on the ad manager, for the parts that may outlive it: without one, the game's log alone.
  static void Log(const std::string& message, bool warning = false);

  // Plays one rewarded video under `setting` (none: no limit); true only when watched to its end.
  engine::Task<bool> VideoAdReward(std::optional<VideoLimit> setting = std::nullopt);
  void VideoInit(std::function<void(bool)> Wait, std::function<void(const std::string&)> Print,
                 std::function<void(const std::string&, const std::string&, const std::string&)> Dialog);
  // The answer of a video question: above 0 confirmed.
  void VideoDialog(int Id);
  bool SecondaryVideoReady() const;
  bool VideoAccess() const;
  bool VideoLimitAccess() const;
  int VideoLimitTimer() const;
  int VideoLimitLongTimer() const;
  std::int64_t VideoLimitLongDate() const;

  bool InterstitialAccess() const { return AdsAccess() && InterstitialSupport; }
  bool NativeAccess() const { return AdsAccess() && NativeSupport; }
  // Asks for an interstitial: on a level change (false, 0), or as the game leaves (true) and comes
  // back (false, the pause time).
  void InterstitialRequest(bool pause, float seconds);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void InInitialize();
  engine::Routine Reward(std::optional<VideoLimit> setting, engine::TaskSource<bool> answer);
  engine::Routine ReturnToGame(float seconds);
  // A new video controller with this build's zone.
  void VideoSetup();
  void InstallLimit(const std::optional<VideoLimit>& setting);
  bool SecondaryNeeded() const;
  // Configures the second network and, after a moment, prepares its placements and listener.
  engine::Routine StartSecondNetwork(std::string videoPlacement, std::string interstitialPlacement);
  // The zone or placement of this build's market among `zones`; empty when none.
  std::string VideoZoneOf(const AppSettings& network) const;
  bool secondaryStarted_ = false;
  bool playing_ = false;
  int Market() const;
};
