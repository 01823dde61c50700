#pragma once

class GameManager;

namespace engine {
class GameObject;
}

// The effects and music switches in the top right corner of a screen, wired to the level controller.
class SoundTogglesView {
 public:
  static void Build(GameManager& controller, engine::GameObject& parent);
};
