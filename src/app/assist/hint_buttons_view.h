#pragma once

#include "app/view.h"

// The hint buttons beside the letter circle, wired to the hints (assist/hints.cpp): the hint with its
// price and attention pulse, and the free hint by video below it, shown only while a video can be
// offered; beside the hint, the discount offer's panel with its countdown, shown while an offer runs.
class HintButtonsView {
 public:
  static constexpr const char* kHint = "HintButton";
  static constexpr const char* kFreeHint = "FreeHintButton";
  static constexpr const char* kHintOffer = "HintOffer";
  static constexpr const char* kHintOfferCountdown = "HintOfferCountdown";

  static void Build(GameManager& controller, engine::GameObject& canvas);
};
