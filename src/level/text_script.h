#pragma once

#include <string>

#include "platform/engine/component.h"

namespace engine {
class Label;
}

// Shows a part of a text: subString characters from its second one.
class TextScript : public engine::Component {
 public:
  std::string str;
  int subString = 0;
  engine::Label* textUI = nullptr;

  void FixedUpdate() override;
};
