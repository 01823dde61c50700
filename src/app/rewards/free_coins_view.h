#pragma once

#include "app/view.h"

// The menu's free-coins button and its panel (rewards/free_coins.cpp): a video, the follow, the two
// install entries and the comment entry, each a row that is its own button. The panel starts hidden.
class FreeCoinsView {
 public:
  static constexpr const char* kButton = "FreeCoinsButton";
  static constexpr const char* kPanel = "FreeCoinsPanel";
  static constexpr const char* kVideo = "FreeCoinsVideo";
  static constexpr const char* kInstagram = "FreeCoinsInstagram";
  // On the follow entry while the follow still pays.
  static constexpr const char* kFollowBadge = "RewardBadge";
  static constexpr const char* kPelko = "FreeCoinsPelko";
  static constexpr const char* kOtherGame = "FreeCoinsOtherGame";
  static constexpr const char* kComment = "FreeCoinsComment";
  static constexpr const char* kClose = "FreeCoinsClose";

  static void Build(GameManager& controller, engine::GameObject& canvas, engine::GameObject& mainPage);
};
