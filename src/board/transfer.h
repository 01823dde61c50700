#pragma once

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

// Sits beside a touch collider and names the letter the collider belongs to, so that a hit on the
// glyph's collider finds the letter object above it.
class Transfer : public engine::Component {
 public:
  engine::GameObject* trans_root = nullptr;
};
