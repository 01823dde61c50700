#pragma once

namespace engine {
class SceneManager;
}

// The scenes of the game in their build order.
class SceneList {
 public:
  static void Register(engine::SceneManager& scenes);
};
