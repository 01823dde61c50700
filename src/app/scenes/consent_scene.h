#pragma once

namespace engine {
class Scene;
}

// The first screen: the consent panel, and the boot object when the process has none yet.
class ConsentScene {
 public:
  static void Build(engine::Scene& scene);
};
