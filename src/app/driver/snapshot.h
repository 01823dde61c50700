#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
}

// The state of the running game as JSON, for the driver's dump command and the tests.
class Snapshot {
 public:
  static nlohmann::json Take();
  // A cover as a script author finds it: its name, and the screen piece that holds it (a child of a
  // scene's top objects, such as a panel of the canvas) when that is another object.
  static std::string CoverName(const engine::GameObject& cover);
};
