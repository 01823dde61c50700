#pragma once

#include <functional>

#include "platform/engine/component.h"

class ItemScript;

// The button bridge on screen objects: forwards a press to the dialog service with its panel, or to
// the level controller through the hooks it sets.
class GameConnect : public engine::Component {
 public:
  static inline std::function<void()> levelPlayVideoAds;
  static inline std::function<void()> levelCompletedVideoAds;

  ItemScript* panel = nullptr;

  void MessageOk();
  void MessageCancel();
  void MessageClose();
  // Video rewards, forwarded to the level controller of the screen.
  void PlayVideoAds();
  void OnCompletedLevelVideoAds();
};
