#pragma once

#include <functional>

#include "platform/engine/component.h"

class Coins;
class ItemScript;
struct LevelInPlay;

// The ads of the menu and level screens: which ad kinds the screen allows, the interstitial between
// levels and the coin rewards of watched videos. It runs its video waits on the screen's component, pays
// through the coins, reads the start-up's unlocked features and asks the completion, through a hook,
// whether the level just solved ended a chapter.
class LevelAds {
 public:
  LevelAds(engine::Component& host, const LevelInPlay& inPlay, Coins& coins, const bool& mainMenu,
           std::function<bool()> chapterCompleted);

  // Level changes since the last interstitial request; kept across scenes.
  static inline int BannerLevelCounter = 0;
  // The level-complete video offer: coins for a watched video.
  ItemScript* completedGameVideoAds = nullptr;

  // Sets the ad manager's switches of the three ad kinds for this screen.
  void AdsAccess();
  // Counts a level change and asks for an interstitial when one is due.
  void ShowAds();
  void CompletedLevelVideoAdsReward();
  void OnCompletedLevelVideoAds();
  // Free coins for a watched video, from a menu or level button.
  void PlayVideoAds();

 private:
  engine::Component& host_;
  const LevelInPlay& inPlay_;
  Coins& coins_;
  const bool& mainMenu_;
  std::function<bool()> chapterCompleted_;
};
