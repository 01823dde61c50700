/*
 * Holds one active scene, built anew by its registered builder on each load, and a persistent one
 * beside it. Loading takes two steps: LoadScene and LoadSceneAsync only record a request in
 * pending_, where a newer one replaces an older, and ProcessPendingLoad carries it out. The
 * SceneLoad handed to the caller shares its state with the request, which is how progress gets
 * back.
 */
#include "platform/engine/scene_manager.h"

#include <spdlog/spdlog.h>

namespace engine {

namespace {
constexpr const char* kPersistentScene = "DontDestroyOnLoad";
}

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>(kPersistentScene)) {}

SceneManager::~SceneManager() { UnloadAll(); }

void SceneManager::Register(std::string name, Builder builder) {
  builds_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::BuildIndex(const std::string& name) const {
  for (std::size_t i = 0; i < builds_.size(); ++i)
    if (builds_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool SceneManager::LoadScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    spdlog::error("scene: no scene with build index {}", index);
    return false;
  }
  Supersede();
  pending_ = {index, 0, std::make_shared<SceneLoad::State>()};
  return true;
}

SceneLoad SceneManager::LoadSceneAsync(int index) {
  SceneLoad load;
  if (index < 0 || index >= sceneCount()) {
    spdlog::error("scene: no scene with build index {}", index);
    // Nothing will load, so the handle starts out done; a routine waiting on it would otherwise
    // never wake.
    load.state()->done = true;
    return load;
  }
  Supersede();
  pending_ = {index, 1, load.state()};
  return load;
}

// A newer load wins; whoever waits on the older one is let go rather than left waiting forever.
void SceneManager::Supersede() {
  if (pending_.load && !pending_.load->done) {
    spdlog::info("scene: load of '{}' replaced by a newer one", builds_[pending_.index].name);
    pending_.load->done = true;
  }
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  // The whole top-level object moves, not the given one alone: for C in A/B/C the climb stops at
  // A, whose parent is the scene's root.
  GameObject* root = &object;
  while (root->parent() && root->parent()->parent()) root = root->parent();
  if (root->scene() == persistent_.get()) return;
  Scene* from = root->scene();
  if (!from) return;
  if (std::unique_ptr<GameObject> moved = from->root().DetachChild(root))
    persistent_->root().AddChild(std::move(moved));
}

bool SceneManager::ProcessPendingLoad() {
  if (pending_.index < 0) return false;
  if (pending_.framesLeft > 0) {
    --pending_.framesLeft;
    pending_.load->progress = 0.9f;
    return false;
  }
  // Copied and cleared before the scenes change, so that a load requested by the builder is kept
  // for the next call.
  const Pending p = pending_;
  pending_ = {};
  if (active_) active_->Unload();
  active_.reset();
  active_ = std::make_unique<Scene>(builds_[p.index].name, p.index);
  builds_[p.index].builder(*active_);
  p.load->progress = 1;
  p.load->done = true;
  spdlog::info("scene: loaded '{}'", active_->name());
  return true;
}

void SceneManager::UnloadAll() {
  if (active_) active_->Unload();
  active_.reset();
  // Freed here, while the engine still exists: the destructor calls this again, and OnDestroy
  // must run once.
  if (persistent_) persistent_->Unload();
  persistent_ = std::make_unique<Scene>(kPersistentScene);
}

}  // namespace engine
