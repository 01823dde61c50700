#pragma once

#include "platform/engine/component.h"

namespace engine {
class GameObject;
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

  // At once when the panel opens, so that a reward flight starting from the coin badge in the
  // same frame starts where the badge is drawn; then every frame.
  void OnEnable() override { Layout(); }
  void LateUpdate() override { Layout(); }
  void Layout();

 private:
  // A heading or closing line that is shown and holds text.
  static bool Shown(const engine::GameObject& part);
  float RichHeightNeeded() const;
  void LayoutRich(float top, float height);
};
