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

void Scene::Unload() { root_->DestroyNow(); }

}  // namespace engine
