#include "screen/escape_scipt.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "screen/game_manager.h"

void EscapeScipt::OnEnable() {
  if (escapeSupport && GameManager::Core) GameManager::Core->escapeList.push_back(&gameObject());
}

void EscapeScipt::RemoveEscape() {
  if (!escapeSupport || !GameManager::Core) return;
  std::vector<engine::GameObject*>& list = GameManager::Core->escapeList;
  // The latest entry: a panel shown twice without closing is in the list twice.
  auto it = std::find(list.rbegin(), list.rend(), &gameObject());
  if (it != list.rend()) list.erase(std::next(it).base());
}

void EscapeScipt::Close(engine::GameObject& obj) {
  if (GameManager::Core) GameManager::Core->CloseWindows(false);
  RemoveEscape();
  obj.SetActive(false);
}
