/*
 * Holds an on/off state, shows the matching graphic and tells listeners when a click or SetIsOn
 * changes it.
 */
#include "platform/engine/toggle.h"

#include "platform/engine/game_object.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    // Copied so a listener may add others while it runs.
    auto listener = listeners_[i];
    listener(isOn_);
  }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  Refresh();
}

void Toggle::Refresh() {
  if (graphic) graphic->SetActive(isOn_);
  if (offGraphic) offGraphic->SetActive(!isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable) SetIsOn(!isOn_);
}

}  // namespace engine
