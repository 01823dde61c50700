#pragma once

#include <nlohmann/json.hpp>

// The state of the running game as JSON, for the driver's dump command and the tests.
class Snapshot {
 public:
  static nlohmann::json Take();
};
