#pragma once

#include "app/view.h"

// The coin counter of a screen, wired to the coins (rewards/coins.h): the main counter at the top left,
// its copy that shows above open windows during a flight, the flying "+N" badge and the burst.
class CoinCounterView {
 public:
  static void Build(GameManager& controller, engine::GameObject& parent);
};
