#pragma once

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class Label;
}

// A background that keeps the width of the text in front of it: the word bubble above the circle.
class TextMaterial : public engine::Component {
 public:
  engine::Label* text = nullptr;
  engine::GameObject* icon = nullptr;  // the background; its height stays as it is
  float offset = 0;
  float scaleWidth = 2;

  // Width = offset + the text's preferred width / scaleWidth.
  void FitToText();
  void FixedUpdate() override { FitToText(); }
};
