#pragma once

#include "app/view.h"

// The rating panel offered at a chapter end, wired to the level completion (level/completion.cpp).
// Starts hidden.
class RatingPanelView {
 public:
  static constexpr const char* kPanel = "GameRatePanel";
  static constexpr const char* kRate = "RateButton";
  static constexpr const char* kLater = "RateLaterButton";

  static void Build(GameManager& controller, engine::GameObject& canvas);
};
