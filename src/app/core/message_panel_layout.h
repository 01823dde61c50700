#pragma once

#include "platform/engine/component.h"

#include <string>

namespace engine {
class GameObject;
class Label;
}

// Keeps the message panel's body text, or its rich layout, between the title ribbon and whatever
// stands above the buttons (the coin badge when shown), whatever frame height the dialog asks for.
class MessagePanelLayout : public engine::Component {
 public:
  engine::GameObject* frame = nullptr;
  engine::GameObject* textArea = nullptr;
  // Its children in order: the heading (at the top), the text (between), the closing line (at the
  // bottom); the text takes what the other two leave.
  engine::GameObject* richArea = nullptr;
  engine::GameObject* badge = nullptr;
  engine::GameObject* separator = nullptr;
  // The simple text: a text too long for its room is set smaller, down to a floor, rather than cut.
  engine::Label* text = nullptr;

  // At once when the panel opens, so that a reward flight starting from the coin badge in the
  // same frame starts where the badge is drawn; then every frame.
  void OnEnable() override { Layout(); }
  void LateUpdate() override { Layout(); }
  void Layout();

 private:
  // A heading or closing line that is shown and holds text.
  static bool Shown(const engine::GameObject& part);
  float RichHeightNeeded() const;
  // The simple text's height at the smallest size it may take.
  float TextHeightNeeded();
  void LayoutRich(float top, float height);
  // Only when the text or its room changed: laying text out again is not free.
  void FitText(float height);

  float textSize_ = 0;  // the size the view gave it
  std::string fittedText_;
  float fittedHeight_ = -1;
  std::string measuredText_;
  float smallestHeight_ = 0;
};
