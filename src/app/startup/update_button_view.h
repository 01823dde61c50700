#pragma once

#include "app/view.h"

// The menu's new-version button, below the chapters button: hidden until the remote configuration
// (startup/services.cpp) names a newer version; it opens the game's store page (level/completion.cpp).
class UpdateButtonView {
 public:
  static constexpr const char* kButton = "UpdateButton";

  static void Build(GameManager& controller, engine::GameObject& mainPage);
};
