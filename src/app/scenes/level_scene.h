#pragma once

namespace engine {
class Scene;
}

// The pieces of the level screen a test may leave out; the controller, coins, grid, circle,
// end-of-level panels and message panel are always there.
struct LevelSceneParts {
  bool hud = true;        // level number, menu button, version line
  bool hints = true;      // the hint buttons
  bool wordBook = true;   // its button and the opened book
  bool tutorials = true;  // they open by themselves at the level start
  bool loading = true;    // the two busy indicators
};

// The level screen: the level controller in level mode and the panels it plays with, drawn in the
// order they are built (later ones cover earlier ones).
class LevelScene {
 public:
  using Parts = LevelSceneParts;
  static void Build(engine::Scene& scene, const Parts& parts = {});
};
