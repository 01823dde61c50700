#pragma once

namespace engine {
class Scene;
}

// The splash between the consent screen and the first playable screen.
class FastStartScene {
 public:
  static void Build(engine::Scene& scene);
};
