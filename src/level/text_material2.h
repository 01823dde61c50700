#pragma once

#include <string>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class Label;
}

// Keeps an icon just beside the end of a label's text (a coin beside a price), moving it only
// when the text changes.
class TextMaterial2 : public engine::Component {
 public:
  engine::Label* text = nullptr;
  engine::GameObject* icon = nullptr;
  bool invert = false;  // for a centred label: the icon goes on the left
  float offset = 0;
  std::string lastEdit;
  bool firstLoad = false;  // the label has been looked up on this object once

  void FixedUpdate() override;
};
