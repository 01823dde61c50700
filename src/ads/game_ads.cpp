/*
 * Decides which ad network serves each kind of ad, starts the networks, and runs rewarded videos
 * and interstitials for the game. Awake loads the ids, installs the hooks GameCenter calls and
 * applies a first choice of networks; the first SetAdsManager call starts everything, and later
 * ones only change the choice. A rewarded video goes through VideoAdReward to the Reward routine,
 * which answers the caller's task on each of its return paths. IgnoreInterstitialAd links the two
 * kinds: Reward raises it so that coming back from a video does not bring up an interstitial.
 */
#include "ads/game_ads.h"

#include <spdlog/spdlog.h>

#include "ads/ads_listener.h"
#include "core/game_center.h"
#include "platform/ads.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

namespace {

void WriteToLog(const std::string& message, bool warning) {
  if (warning)
    spdlog::warn("[Ads] {}", message);
  else
    spdlog::info("[Ads] {}", message);
}

}  // namespace

void GameAds::Awake() {
  Core = this;
  // Loaded before SetFastAdsManager, which starts the networks with these keys and zones.
  if (const platform::BuildSettings* settings = platform::ServiceHub::Get().settings)
    Database = AdsData::From(*settings);
  engine::Engine::current().scenes().DontDestroyOnLoad(gameObject());
  GameCenter::rewardedVideoReady = [] { return Core && Core->VideoAccess(); };
  GameCenter::playRewardedVideo = [] {
    return Core ? Core->VideoAdReward() : engine::Task<bool>::FromResult(false);
  };
  SetFastAdsManager();
  VideoSetup();
}

void GameAds::OnDestroy() {
  // An instance that has been replaced must not remove the hooks that now serve the new Core.
  if (Core != this) return;
  Core = nullptr;
  GameCenter::rewardedVideoReady = nullptr;
  GameCenter::playRewardedVideo = nullptr;
}

// The choice at start: the first network for every kind, until SetAdsManager is given another.
void GameAds::SetFastAdsManager() {
  ::AdsSupport fast;
  fast.RandomRewardingAd = false;
  fast.PrimaryRewardingAd = fast.PrimaryInterstitialAd = fast.PrimaryNativeAd = true;
  SetAdsManager(fast);
}

void GameAds::SetAdsManager(const ::AdsSupport& Ads) {
  AdsSupport = Ads;
  if (!InitializeAds) {
    InInitialize();
    return;
  }
  // Only the interstitial is pointed at its new zones here; the video's zone is chosen again at
  // the next VideoSetup.
  if (InterstitialAd) {
    const AppSettings& zones = AdsSupport.PrimaryInterstitialAd ? Database.Primary : Database.Secondary;
    InterstitialAd->PAGE_ZONE = zones.InterstitialPageZone;
    InterstitialAd->PAUSE_ZONE = zones.InterstitialPauseZone;
  }
  // A record that moves an ad kind to a network the start-up left alone (it has no key) would
  // otherwise leave that kind with nothing to offer for the rest of the run.
  if (SecondaryNeeded() && !secondaryStarted_)
    StartCoroutine(StartSecondNetwork(VideoZoneOf(Database.Secondary), Database.Secondary.InterstitialPageZone));
}

// The first zone listed for this build's market wins. With none the result is empty, and
// SecondaryVideoReady takes an empty placement as no video.
std::string GameAds::VideoZoneOf(const AppSettings& network) const {
  const int market = Market();
  for (const ZoneAdSettings& zone : network.VideoZones)
    if (zone.Market == market) return zone.Zone;
  return {};
}

// The placements are taken by value because the routine outlives its caller's temporaries across
// the wait.
engine::Routine GameAds::StartSecondNetwork(std::string videoPlacement, std::string interstitialPlacement) {
  // Marked before the wait, so that a SetAdsManager call in the meantime does not start the
  // network twice.
  secondaryStarted_ = true;
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  if (!hub.secondaryAds) {
    Print("no second ad network", true);
    co_return;
  }
  hub.secondaryAds->SetLogging(true);
  hub.secondaryAds->Configure(Database.Secondary.AdsKey);
  if (AdsListener::Core) {
    AdsListener::Core->VideoResponseId = videoPlacement;
    AdsListener::Core->InterstitialResponseId = interstitialPlacement;
  }
  co_await engine::WaitSecondsRealtime{0.2f};
  // Looked up again, since the listener may have been destroyed during the wait.
  if (AdsListener::Core) AdsListener::Core->SecondarySetup(videoPlacement, interstitialPlacement);
}

bool GameAds::SecondaryNeeded() const {
  return AdsSupport.RandomRewardingAd || !AdsSupport.PrimaryRewardingAd || !AdsSupport.PrimaryNativeAd;
}

int GameAds::Market() const {
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  return settings ? settings->GetInt("market_type") : 0;
}

void GameAds::InInitialize() {
  // Set first: from here on, SetAdsManager takes its path for later changes and never comes back
  // here.
  InitializeAds = true;
  Print(fmt::format("support: random video {}, video first {}, interstitial first {}, native first {}",
                    AdsSupport.RandomRewardingAd, AdsSupport.PrimaryRewardingAd, AdsSupport.PrimaryInterstitialAd,
                    AdsSupport.PrimaryNativeAd));
  platform::ServiceHub& hub = platform::ServiceHub::Get();
  // Every network with a key is started, so that a later record may move an ad kind to it.
  if (AdsSupport.RandomRewardingAd || AdsSupport.PrimaryRewardingAd || AdsSupport.PrimaryNativeAd ||
      !Database.Primary.AdsKey.empty()) {
    if (hub.primaryAds) {
      platform::AdInitHandlers handlers;
      handlers.onSuccess = [](const std::string& name) { Log(name + " initialised"); };
      handlers.onError = [](const std::string& error) { Log("the first network failed: " + error, true); };
      hub.primaryAds->Initialize(Database.Primary.AdsKey, std::move(handlers));
      hub.primaryAds->SetConsent(true);
      hub.primaryAds->SetLogLevel(3);
    } else {
      Print("no first ad network", true);
    }
  }
  const AppSettings& zones = AdsSupport.PrimaryInterstitialAd ? Database.Primary : Database.Secondary;
  InterstitialAd = InterstitialAd::Create(*this, zones.InterstitialPageZone, zones.InterstitialPauseZone);
  // The start of the period in which InterstitialRequest turns requests away.
  StartupTimer = engine::Time::unscaledTime;
  VideoRewardingSupport = Database.Settings.VideoRewardingSupport;
  InterstitialSupport = Database.Settings.InterstitialSupport;
  NativeSupport = Database.Settings.NativeSupport;
  if (NativeSupport && Database.Settings.OfflineMode) OfflineDatabase.Setup();
  VideoSetup();
  VideoAd->RequestSetup();
  if (SecondaryNeeded() || !Database.Secondary.AdsKey.empty()) {
    StartCoroutine(StartSecondNetwork(VideoZoneOf(Database.Secondary), Database.Secondary.InterstitialPageZone));
  } else if (AdsListener::Core) {
    // With only the first network in use, the listener carries that network's ids. VideoAd and
    // InterstitialAd must both exist by now.
    AdsListener::Core->VideoResponseId = VideoAd->ZoneId;
    AdsListener::Core->InterstitialResponseId = InterstitialAd->PAGE_ZONE;
  }
}

// Sets VideoAd anew, so a limit or callback must be put on after this call, as Reward does.
void GameAds::VideoSetup() {
  VideoAd = Video::Create(*this);
  VideoAd->ZoneId = VideoZoneOf(VideoAd->PrimaryNetwork() ? Database.Primary : Database.Secondary);
}

void GameAds::Print(const std::string& message, bool warning) {
  WriteToLog(message, warning);
  if (!Database.Settings.Debug) {
    Message.clear();
    return;
  }
  Message += message + "\n";
  // The oldest lines go first.
  if (Message.size() > kMessageLimit) {
    // Cuts at a line end, so no partial line stays. With a limit of 10, "aaaa\nbbbb\ncccc\n" has
    // 15 characters: the search starts at 5, finds the newline at 9, and "cccc\n" remains. A
    // single line longer than the limit is dropped whole.
    const std::size_t cut = Message.find('\n', Message.size() - kMessageLimit);
    Message.erase(0, cut == std::string::npos ? Message.size() : cut + 1);
  }
}

// Usable with no GameAds alive: the line then goes to the log alone and is not kept in Message.
void GameAds::Log(const std::string& message, bool warning) {
  if (Core)
    Core->Print(message, warning);
  else
    WriteToLog(message, warning);
}

void GameAds::VideoInit(std::function<void(bool)> Wait, std::function<void(const std::string&)> Print,
                        std::function<void(const std::string&, const std::string&, const std::string&)> Dialog) {
  // Kept here and not on the Video, which VideoSetup replaces; Reward copies them over before each
  // showing.
  WaitingCallback = std::move(Wait);
  PrintCallback = std::move(Print);
  DialogCallback = std::move(Dialog);
}

void GameAds::VideoDialog(int Id) {
  if (VideoAd) VideoAd->ConfirmDialog(Id);
}

bool GameAds::SecondaryVideoReady() const {
  // True here does not mean a video has loaded, only that the second network has no say.
  if (AdsSupport.PrimaryRewardingAd) return true;
  const platform::PlacementAdNetwork* network = platform::ServiceHub::Get().secondaryAds;
  return AdsListener::Core && !AdsListener::Core->VideoResponseId.empty() && network &&
         network->IsLoaded(AdsListener::Core->VideoResponseId);
}

bool GameAds::VideoAccess() const { return AdsAccess() && VideoRewardingSupport && SecondaryVideoReady(); }

// VideoAccess with the current Video's own Status added, so it also reflects the limit.
bool GameAds::VideoLimitAccess() const {
  return VideoAd && AdsAccess() && VideoRewardingSupport && VideoAd->Status() && SecondaryVideoReady();
}

int GameAds::VideoLimitTimer() const { return VideoAd ? VideoAd->GetTimer() : 0; }
int GameAds::VideoLimitLongTimer() const { return VideoAd ? VideoAd->GetLongTimer() : 0; }
std::int64_t GameAds::VideoLimitLongDate() const { return VideoAd ? VideoAd->GetLongDate() : 0; }

// Needs a VideoAd, so VideoSetup comes first. Without a setting, an inactive limit with Id 1
// replaces whatever was there.
void GameAds::InstallLimit(const std::optional<VideoLimit>& setting) {
  if (setting) {
    VideoAd->VideoAdLimit = *setting;
  } else {
    VideoAd->VideoAdLimit = VideoLimit{};
    VideoAd->VideoAdLimit.Id = 1;
    VideoAd->VideoAdLimit.Active = false;
  }
}

engine::Task<bool> GameAds::VideoAdReward(std::optional<VideoLimit> setting) {
  engine::TaskSource<bool> answer;
  StartCoroutine(Reward(setting, answer));
  return answer.GetTask();
}

engine::Routine GameAds::Reward(std::optional<VideoLimit> setting, engine::TaskSource<bool> answer) {
  // One video at a time: a second press while one plays would pay twice.
  if (playing_) {
    answer.SetResult(false);
    co_return;
  }
  // Drawn before VideoAccess, which asks about the chosen network. A draw of 5000 picks the second
  // network, 5001 the first, and the choice stays until the next draw.
  if (AdsSupport.RandomRewardingAd) AdsSupport.PrimaryRewardingAd = engine::Random::Range(1000, 10000) > 5000;
  if (!VideoAccess()) {
    answer.SetResult(false);
    co_return;
  }
  VideoSetup();
  InstallLimit(setting);
  VideoAd->WaitingCallback = WaitingCallback;
  VideoAd->PrintCallback = PrintCallback;
  VideoAd->DialogCallback = DialogCallback;
  // Raised before Play, because the video's screen may pause the game and its return must already
  // find the mark.
  IgnoreInterstitialAd = true;
  playing_ = true;
  // Cleared as this routine ends, however it ends.
  struct Playing {
    bool& flag;
    ~Playing() { flag = false; }
  } guard{playing_};
  const engine::Task<bool> playing = VideoAd->Play();
  const bool watched = co_await playing;
  if (watched) ++VideosWatched;
  Print(std::string("Video Status: ") + (watched ? "Confirm" : "Cancel!"));
  // Readies a Video for the next showing with the same limit, so the VideoLimit methods keep
  // answering for this setting between videos.
  VideoSetup();
  InstallLimit(setting);
  // A phone comes back from the video's screen as it closes and that return clears the mark; where
  // the video never left the game, the mark would swallow the next level change's interstitial.
  Invoke([this] { IgnoreInterstitialAd = false; }, kIgnoreAfterVideoSeconds, true);
  // playing_ stays true until the routine ends, so a request made during this wait is still
  // refused.
  co_await engine::WaitSecondsRealtime{0.02f};
  answer.SetResult(watched);
}

void GameAds::OnApplicationPause(bool paused) {
  InterstitialRequest(paused, static_cast<float>(Database.Primary.InterstitialPauseTime));
}

void GameAds::InterstitialRequest(bool pause, float seconds) {
  if (!InterstitialAccess() || !InterstitialAd) return;
  // A return within this period does not run ReturnToGame either, so clearing IgnoreInterstitialAd
  // is then left to Reward's delayed call.
  if (engine::Time::unscaledTime - StartupTimer < kStartupBlockSeconds) {
    Print("In startup for 20 sec is blocked for InterstitialRequest");
    return;
  }
  if (pause)
    InterstitialAd->Request(true, seconds);
  else
    StartCoroutine(ReturnToGame(seconds));
}

// Handles one return to the game. If a video raised the mark, the return is swallowed and the mark
// is cleared about 0.2 s after it; until then AdsListener::ShowAds refuses too. Otherwise the
// request goes on after 0.1 s.
engine::Routine GameAds::ReturnToGame(float seconds) {
  co_await engine::WaitSecondsRealtime{0.1f};
  if (!IgnoreInterstitialAd) {
    InterstitialAd->Request(false, seconds);
    IgnoreInterstitialAd = false;
    co_return;
  }
  co_await engine::WaitSecondsRealtime{0.1f};
  IgnoreInterstitialAd = false;
}
