/*
 * Setters over the widgets a panel happens to have: a member the scene left null makes its call do
 * nothing, so the same code can fill panels that are built differently.
 */
#include "core/item_script.h"

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"

void ItemScript::SetText(const std::string& text) {
  if (textUI) textUI->SetText(text);
}

void ItemScript::SetMainText(const std::string& text) {
  if (mainTextUI) mainTextUI->SetText(text);
}

void ItemScript::SetMainText2(const std::string& text) {
  if (mainTextV2UI) mainTextV2UI->SetText(text);
}

void ItemScript::SetExtraText(int id, const std::string& text) {
  if (id >= 0 && id < static_cast<int>(extraTextUI.size()) && extraTextUI[id]) extraTextUI[id]->SetText(text);
}

void ItemScript::ProgressUpdate(float value) {
  if (progressUI) progressUI->fillAmount = value;
}

// With false, eventShow is on and eventHidden is off; true swaps the two groups.
void ItemScript::SetEvent(bool invert) {
  for (engine::GameObject* o : eventShow)
    if (o) o->SetActive(!invert);
  for (engine::GameObject* o : eventHidden)
    if (o) o->SetActive(invert);
}
