#pragma once

namespace engine {
class Scene;
}

// The level screen: the level controller in level mode, the top bar, the answer grid, the letter
// circle with its buttons, the tutorials and the screen's message panel.
class LevelScene {
 public:
  static void Build(engine::Scene& scene);
};
