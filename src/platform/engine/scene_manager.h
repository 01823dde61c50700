#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"

namespace engine {

// Progress of a scene load in the background; awaitable with WaitUntil([&]{ return load.isDone(); }).
class SceneLoad {
 public:
  struct State {
    bool done = false;
    float progress = 0;
  };
  SceneLoad() : state_(std::make_shared<State>()) {}
  bool isDone() const { return state_->done; }
  float progress() const { return state_->progress; }
  std::shared_ptr<State> state() const { return state_; }

 private:
  std::shared_ptr<State> state_;
};

// The scenes in build order. A load replaces the current scene at the end of the frame (at once)
// or a frame later (in the background, while the current scene keeps running). Objects moved to
// the persistent scene survive every load.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  void Register(std::string name, Builder builder);
  int sceneCount() const { return static_cast<int>(builds_.size()); }
  int BuildIndex(const std::string& name) const;  // -1 when unknown
  const std::string& SceneName(int index) const { return builds_[index].name; }

  bool LoadScene(int index);
  bool LoadScene(const std::string& name) { return LoadScene(BuildIndex(name)); }
  SceneLoad LoadSceneAsync(int index);

  Scene* active() const { return active_.get(); }
  Scene& persistent() { return *persistent_; }
  void DontDestroyOnLoad(GameObject& object);

  bool loadPending() const { return pending_.index >= 0; }
  // End of frame: performs a pending load. Returns true when the scene changed.
  bool ProcessPendingLoad();
  void UnloadAll();

 private:
  struct Build {
    std::string name;
    Builder builder;
  };
  struct Pending {
    int index = -1;
    int framesLeft = 0;
    std::shared_ptr<SceneLoad::State> load;
  };

  void Supersede();

  std::vector<Build> builds_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Pending pending_;
};

}  // namespace engine
