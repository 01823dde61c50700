/*
 * Appends each frame's typed text while focused and sends every change through SetText, which
 * cuts, stores, shows and reports it.
 */
#include "platform/engine/input_field.h"

#include "platform/engine/engine.h"
#include "platform/engine/label.h"
#include "platform/engine/utf8.h"

namespace engine {

void InputField::SetText(std::string text) {
  if (characterLimit > 0) text = utf8::Truncate(text, characterLimit);
  // Update calls this on every focused frame, so equal text must end here or onValueChanged would
  // fire constantly.
  if (text == text_) return;
  text_ = std::move(text);
  Refresh();
  if (onValueChanged) onValueChanged(text_);
}

void InputField::Refresh() {
  if (textLabel) textLabel->SetText(text_);
  if (placeholder) placeholder->color.a = text_.empty() ? 1.f : 0.f;
}

void InputField::Update() {
  if (!focused_) return;
  const Input& input = Engine::current().input();
  std::string edited = text_;
  edited += input.text();
  if (input.GetKeyDown(Key::Backspace)) edited = utf8::DropLast(edited);
  SetText(std::move(edited));
  // Checked after the edit, so onEndEdit also gets text typed in the same frame.
  if (input.GetKeyDown(Key::Enter)) {
    focused_ = false;
    if (onEndEdit) onEndEdit(text_);
  }
}

}  // namespace engine
