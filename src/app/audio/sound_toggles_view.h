#pragma once

#include "app/view.h"

// The effects and music switches in the top right corner of a screen, wired to the sound settings
// (audio/sound_board.h).
class SoundTogglesView {
 public:
  static constexpr const char* kSound = "SoundToggle";
  static constexpr const char* kMusic = "MusicToggle";

  static void Build(GameManager& controller, engine::GameObject& parent);
};
