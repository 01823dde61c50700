/*
 * Gates the ad manager by build settings, unlocked features and level number, and turns watched
 * videos into coins. AdsAccess sets all three switches for a screen; ShowAds sets the interstitial
 * one again on each call before counting toward a request. Both video rewards take one path: a
 * coroutine waits for the video, then starts the coin panel and sends an event.
 */
#include <algorithm>
#include <utility>

#include "ads/game_ads.h"
#include "board/level_in_play.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "level/level_ads.h"
#include "level/level_start_up.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "rewards/coins.h"

namespace {

constexpr int kNativeFromLevel = 17;
constexpr int kCompletedLevelCoins = 26;
constexpr int kFreeCoins = 40;
constexpr const char* kRewardTitle = "سکه رایگان";
constexpr const char* kRewardText = "تبریک!\nجایزه را گرفتی";
constexpr int kRewardScale = 320;

}  // namespace

LevelAds::LevelAds(engine::Component& host, const LevelInPlay& inPlay, Coins& coins, const bool& mainMenu,
                   std::function<bool()> chapterCompleted)
    : host_(host),
      inPlay_(inPlay),
      coins_(coins),
      mainMenu_(mainMenu),
      chapterCompleted_(std::move(chapterCompleted)) {}

// The screen's rules for each kind, within what the build's ad settings allow: a kind the settings
// switch off stays off on every screen.
void LevelAds::AdsAccess() {
  GameAds* ads = GameAds::Core;
  if (!ads) return;
  const AdsSettings& allowed = ads->Database.Settings;
  const bool unlocked = LevelStartUp::UnlockedFeatures();
  // Read after UnlockedFeatures, which may reload the progress record and with it CurrentLevel.
  const int level = GameCenter::CurrentLevel;
  ads->VideoRewardingSupport = allowed.VideoRewardingSupport && unlocked;
  ads->InterstitialSupport = allowed.InterstitialSupport && unlocked && level >= GameCenter::AccessBanners;
  // The later of the two levels decides: with AccessBanners at 10 native ads start at 17, with 20
  // they start at 20.
  ads->NativeSupport =
      allowed.NativeSupport && unlocked && level >= std::max(GameCenter::AccessBanners, kNativeFromLevel);
}

void LevelAds::ShowAds() {
  GameAds* ads = GameAds::Core;
  if (!ads) return;
  if (!LevelStartUp::UnlockedFeatures() || GameCenter::CurrentLevel < GameCenter::AccessBanners) {
    ads->InterstitialSupport = false;
    return;
  }
  ads->InterstitialSupport = ads->Database.Settings.InterstitialSupport;
  // With a limit of 3, two calls only count and the third resets the counter and requests. Calls
  // below the access level return earlier and do not count.
  if (++BannerLevelCounter < GameCenter::BannerAdsLimitHit) return;
  BannerLevelCounter = 0;
  ads->InterstitialRequest(false, 0);
}

void LevelAds::CompletedLevelVideoAdsReward() {
  // Hidden first, so that an early return below leaves no offer on screen.
  engine::SetActive(completedGameVideoAds, false);
  if (!completedGameVideoAds || chapterCompleted_() || inPlay_.previousLevels || !GameCenter::VideoFullAccess()) return;
  completedGameVideoAds->SetMainText(std::to_string(kCompletedLevelCoins));
  completedGameVideoAds->SetText("نمایش تبلیغ");
  engine::SetActive(completedGameVideoAds, true);
}

void LevelAds::OnCompletedLevelVideoAds() {
  // The lambda takes self as a parameter, not a capture: the closure is gone after this statement,
  // while the coroutine's frame keeps its parameters.
  host_.StartCoroutine([](LevelAds& self) -> engine::Routine {
    const bool watched = co_await GameCenter::PlayRewardedVideo();
    if (!watched) co_return;
    // An unwatched video returns before this, so the offer stays up for another try.
    engine::SetActive(self.completedGameVideoAds, false);
    self.host_.StartCoroutine(
        self.coins_.SetRewardPanel(kCompletedLevelCoins, kRewardTitle, kRewardText, kRewardScale));
    GameCenter::SendEvents(GameCenter::AnalyticsEventType::VideoAds, "COMPLETED_LEVEL");
  }(*this));
}

void LevelAds::PlayVideoAds() {
  host_.StartCoroutine([](LevelAds& self) -> engine::Routine {
    const bool watched = co_await GameCenter::PlayRewardedVideo();
    if (!watched) co_return;
    self.host_.StartCoroutine(self.coins_.SetRewardPanel(kFreeCoins, kRewardTitle, kRewardText, kRewardScale));
    GameCenter::SendEvents(GameCenter::AnalyticsEventType::VideoAds,
                           self.mainMenu_ ? "FREE_COINS" : "FREE_COINS_LEVEL");
  }(*this));
}
