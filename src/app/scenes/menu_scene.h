#pragma once

namespace engine {
class Scene;
}

// The menu screen: the level controller in menu mode and the screen's message panel.
class MenuScene {
 public:
  static void Build(engine::Scene& scene);
};
