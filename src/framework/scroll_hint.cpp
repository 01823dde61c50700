#include "framework/scroll_hint.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scroll_content.h"

void ScrollHint::Update() {
  // A unit or less of overflow is rounding, not a list that scrolls.
  if (view && more) engine::SetActive(more, view->Overflow() > 1 && view->normalizedPosition() < 0.99f);
}
