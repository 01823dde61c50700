#pragma once

#include <functional>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/pointer_handler.h"

namespace engine {

class Label;

// A one-line text entry: a click gives it the keyboard; typed text, Backspace and Enter edit it.
class InputField : public Component, public PointerHandler {
 public:
  Label* textLabel = nullptr;
  Label* placeholder = nullptr;
  int characterLimit = 0;  // in characters; 0 means none
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string text);
  bool focused() const { return focused_; }
  void Focus(bool focused) { focused_ = focused; }

  void OnPointerClick(const PointerEvent& e) override { focused_ = true; }
  void Start() override { Refresh(); }
  void Update() override;

 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
