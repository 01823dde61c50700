#pragma once

#include "app/view.h"

// The daily bonus panel (rewards/daily_bonus.cpp): three closed chests, of which the player opens
// one; then the way out and an extra chance for a rewarded video. The panel starts hidden.
class DailyBonusView {
 public:
  static constexpr const char* kPanel = "DailyBonusPanel";
  static constexpr const char* kChest = "DailyChest_";  // + 0, 1, 2
  static constexpr const char* kCoin = "DailyChestCoin";
  static constexpr const char* kCoinAmount = "DailyChestCoins";  // the "+N" the opened chest paid
  static constexpr const char* kDone = "DailyBonusDone";
  static constexpr const char* kOk = "DailyBonusOk";
  static constexpr const char* kAgain = "DailyBonusAgain";
  static constexpr int kChests = 3;

  static void Build(GameManager& controller, engine::GameObject& canvas);
};
