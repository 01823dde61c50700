#pragma once

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

// A panel the back key may close: while shown it sits on the level controller's escapeList.
class EscapeScipt : public engine::Component {
 public:
  bool escapeSupport = true;
  // Closing it by the back key also lifts the input block.
  bool allClose = true;
  bool adsSupport = true;
  // Shown when the back key closes the panel.
  engine::GameObject* customeEscape = nullptr;

  void OnEnable() override;
  void RemoveEscape();
  // The panel's own close button: lifts the input block, leaves the list and hides obj.
  void Close(engine::GameObject& obj);
};
