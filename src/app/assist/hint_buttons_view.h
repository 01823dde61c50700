#pragma once

#include "app/view.h"

// The hint buttons beside the letter circle, wired to the hints (assist/hints.cpp): the hint with its
// price and attention pulse, and the free hint by video below it, shown only while a video can be
// offered.
class HintButtonsView {
 public:
  static constexpr const char* kHint = "HintButton";
  static constexpr const char* kFreeHint = "FreeHintButton";

  static void Build(GameManager& controller, engine::GameObject& canvas);
};
