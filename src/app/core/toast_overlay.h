#pragma once

#include <string>

#include "platform/engine/component.h"

namespace engine {
class FadeGroup;
class GameObject;
class Label;
}  // namespace engine

// The desktop's short toast: a dark pill with its text (as many lines as it takes) near the bottom of the screen that
// fades out after a moment. Lives in the persistent scene so a scene change does not cut it.
class ToastOverlay : public engine::Component {
 public:
  static constexpr float kShownSeconds = 2.5f;

  // Creates the overlay in the persistent scene of the current engine.
  static ToastOverlay& Create();
  void Show(const std::string& text);
  const std::string& text() const { return text_; }
  bool visible() const;

  void Update() override;

 private:
  engine::GameObject* pill_ = nullptr;
  engine::GameObject* box_ = nullptr;  // the pill's dark face
  engine::Label* label_ = nullptr;
  engine::FadeGroup* fade_ = nullptr;
  std::string text_;
  float remaining_ = 0;
};
