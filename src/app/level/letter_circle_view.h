#pragma once

#include "app/view.h"

// The letter circle of the level screen, wired to the swipe (board/letter_circle.cpp): the soft disc, the
// letter template, the swipe line, the word bubble above the circle and the rearrange button beside it.
class LetterCircleView {
 public:
  static constexpr const char* kRearrange = "RearrangeButton";

  static void Build(GameManager& controller, engine::GameObject& parent);
};
