/*
 * Hands out template copies last in, first out: GenerateUI pops the back of OBJECTS or
 * instantiates a new copy, and Release hides a copy and pushes it back. Copies in use are not
 * tracked, so a copy must be released no more than once per taking, or two takers would share it.
 */
#include "framework/generate_by_object_pool.h"

#include "platform/engine/game_object.h"
#include "platform/engine/templates.h"

namespace Game::Effects {

GenerateByObjectPool::GenerateByObjectPool(std::string Stuff) : STUFF(std::move(Stuff)) {
  OBJECTS.reserve(kInitialCapacity);
}

engine::GameObject* GenerateByObjectPool::GenerateUI(engine::GameObject& Parent, int Index) {
  engine::GameObject* copy = nullptr;
  if (!OBJECTS.empty()) {
    copy = OBJECTS.back();
    OBJECTS.pop_back();
  }
  if (copy)
    copy->SetParent(&Parent);
  else
    copy = engine::Templates::Instantiate(STUFF, Parent);
  if (!copy) return nullptr;
  copy->SetName(STUFF);
  if (Index >= 0) copy->SetSiblingIndex(Index);
  // Release leaves rotation and scale as they were, so a reused copy is reset here.
  copy->localRotation = 0;
  copy->localScale = {1, 1};
  copy->SetActive(true);
  return copy;
}

void GenerateByObjectPool::Release(engine::GameObject& copy) {
  if (OBJECTS.size() >= kMostKept) {
    copy.Destroy();
    return;
  }
  copy.SetActive(false);
  OBJECTS.push_back(&copy);
}

}  // namespace Game::Effects
