#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"

namespace engine {

// The objects of one loaded screen, under a root that has no name of its own.
class Scene {
 public:
  explicit Scene(std::string name, int buildIndex = -1);
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  GameObject& root() { return *root_; }
  const GameObject& root() const { return *root_; }

  GameObject& CreateObject(std::string name) { return root_->AddChild(std::move(name)); }
  // "a/b/c" from the roots.
  GameObject* Find(std::string_view path) const { return root_->Find(path); }
  // The first object with this name anywhere in the scene.
  GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
  // Calls OnDestroy everywhere; the objects are freed with the scene.
  void Unload();

 private:
  std::string name_;
  int buildIndex_;
  std::unique_ptr<GameObject> root_;
};

}  // namespace engine
