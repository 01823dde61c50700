#pragma once

#include "app/view.h"

// The bubble above the circle that says why a word was refused, wired to the word check
// (level/spelled_word_check.cpp). Starts hidden.
class AlarmBubbleView {
 public:
  static constexpr const char* kBubble = "AlarmBubble";

  static void Build(GameManager& controller, engine::GameObject& canvas);
};
