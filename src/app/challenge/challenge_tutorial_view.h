#pragma once

#include "app/view.h"

// The daily challenge's tutorial on the menu (challenge/challenge_menu.cpp): a panel that introduces
// the challenge the first time it opens, then a pointer at the challenge button. Both start hidden.
class ChallengeTutorialView {
 public:
  static constexpr const char* kPanel = "ChallengeTutorialPanel";
  static constexpr const char* kStart = "StartChallengeTutorial";
  static constexpr const char* kPointer = "ChallengeTutorialPointer";

  static void Build(GameManager& controller, engine::GameObject& canvas, engine::GameObject& mainPage);
};
