#pragma once

#include "app/view.h"

// The menu's daily challenge button (challenge/challenge_menu.cpp): hidden until the player has come
// far enough; a badge marks a new day's challenge and a star one not won yet.
class ChallengeButtonView {
 public:
  static constexpr const char* kButton = "ChallengeButton";
  static constexpr const char* kNewMark = "ChallengeNew";
  static constexpr const char* kNotWonMark = "ChallengeNotWon";

  static void Build(GameManager& controller, engine::GameObject& mainPage);
};
