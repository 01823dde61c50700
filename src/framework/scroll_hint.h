#pragma once

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class ScrollContent;
}  // namespace engine

// Shows `more` while the scroll view holds more than it shows below, so that a list its edge cuts
// reads as one that scrolls.
class ScrollHint : public engine::Component {
 public:
  engine::ScrollContent* view = nullptr;
  engine::GameObject* more = nullptr;

  void Update() override;
};
