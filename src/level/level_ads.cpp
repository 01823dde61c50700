#include <algorithm>

#include "ads/game_ads.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "level/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace {

constexpr int kNativeFromLevel = 17;
constexpr int kCompletedLevelCoins = 26;
constexpr int kFreeCoins = 40;
constexpr const char* kRewardTitle = "سکه رایگان";
constexpr const char* kRewardText = "تبریک!\nجایزه را گرفتی";
constexpr int kRewardScale = 320;

}  // namespace

// The screen's rules for each kind, within what the build's ad settings allow: a kind the settings
// switch off stays off on every screen.
void GameManager::AdsAccess() {
  GameAds* ads = GameAds::Core;
  if (!ads) return;
  const AdsSettings& allowed = ads->Database.Settings;
  const bool unlocked = UnlockedFeatures();
  const int level = GameCenter::CurrentLevel;
  ads->VideoRewardingSupport = allowed.VideoRewardingSupport && unlocked;
  ads->InterstitialSupport = allowed.InterstitialSupport && unlocked && level >= GameCenter::AccessBanners;
  ads->NativeSupport =
      allowed.NativeSupport && unlocked && level >= std::max(GameCenter::AccessBanners, kNativeFromLevel);
}

void GameManager::ShowAds() {
  GameAds* ads = GameAds::Core;
  if (!ads) return;
  if (!UnlockedFeatures() || GameCenter::CurrentLevel < GameCenter::AccessBanners) {
    ads->InterstitialSupport = false;
    return;
  }
  ads->InterstitialSupport = ads->Database.Settings.InterstitialSupport;
  if (++BannerLevelCounter < GameCenter::BannerAdsLimitHit) return;
  BannerLevelCounter = 0;
  ads->InterstitialRequest(false, 0);
}

void GameManager::CompletedLevelVideoAdsReward() {
  engine::SetActive(completedGameVideoAds, false);
  if (!completedGameVideoAds || chapter_now || inPlay.previousLevels || !GameCenter::VideoFullAccess()) return;
  completedGameVideoAds->SetMainText(std::to_string(kCompletedLevelCoins));
  completedGameVideoAds->SetText("نمایش تبلیغ");
  engine::SetActive(completedGameVideoAds, true);
}

void GameManager::OnCompletedLevelVideoAds() {
  StartCoroutine([](GameManager& self) -> engine::Routine {
    const bool watched = co_await GameCenter::PlayRewardedVideo();
    if (!watched) co_return;
    engine::SetActive(self.completedGameVideoAds, false);
    self.StartCoroutine(self.coins.SetRewardPanel(kCompletedLevelCoins, kRewardTitle, kRewardText, kRewardScale));
    GameCenter::SendEvents(GameCenter::AnalyticsEventType::VideoAds, "COMPLETED_LEVEL");
  }(*this));
}

void GameManager::PlayVideoAds() {
  StartCoroutine([](GameManager& self) -> engine::Routine {
    const bool watched = co_await GameCenter::PlayRewardedVideo();
    if (!watched) co_return;
    self.StartCoroutine(self.coins.SetRewardPanel(kFreeCoins, kRewardTitle, kRewardText, kRewardScale));
    GameCenter::SendEvents(GameCenter::AnalyticsEventType::VideoAds, self.mainMenu ? "FREE_COINS" : "FREE_COINS_LEVEL");
  }(*this));
}
