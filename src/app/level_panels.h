#pragma once

namespace engine {
class GameObject;
}
class GameManager;

// The level screen's messages and end-of-level panels, wired to its level controller: the alarm
// bubble above the circle, the level-complete panel, the chapter-complete panel inside it and the
// rating panel. All start hidden. Building them also makes the controller check every swipe.
class LevelPanels {
 public:
  static void Build(GameManager& controller, engine::GameObject& canvas);
};
