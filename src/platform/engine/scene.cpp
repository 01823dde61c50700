#include "platform/engine/scene.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), root_(std::make_unique<GameObject>("")) {
  root_->SetScene(this);
}

Scene::~Scene() = default;

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) const {
  for (auto& c : root_->children())
    if (GameObject* found = c->FindInChildren(name, includeInactive)) return found;
  return nullptr;
}

// OnDisable first, as when one object is destroyed: components that registered themselves with a
// longer-lived object in OnEnable take themselves off again before they are freed.
void Scene::Unload() {
  root_->SetActive(false);
  root_->DestroyNow();
}

}  // namespace engine
