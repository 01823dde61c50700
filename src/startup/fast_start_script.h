#pragma once

#include <functional>

#include "platform/engine/component.h"

// The fast-start screen: migrates the legacy coin key and moves a progress record back inside the
// content, then goes to the menu or straight into the first level of a new player.
class FastStartScript : public engine::Component {
 public:
  int fastLevelLoadID = 3;  // the level screen's build index
  // Moves the older hint histories to their levels' keys; the screen's builder sets it.
  std::function<void()> migrateGuessWords;

  void Start() override;

 private:
  // A scene that is not in the build would leave the player on this screen for good: the next
  // scene in build order is loaded instead.
  void Load(int index, bool background);
};
