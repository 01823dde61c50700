#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Game::Effects {

// Copies of one object template (engine::Templates), reused: a copy taken is shown, a copy given
// back is hidden and kept for the next taker, up to a limit past which it is destroyed. The kept
// copies stay under the parents they were taken to: those must outlive the pool (the owner's own
// object or a child of it).
class GenerateByObjectPool {
 public:
  static constexpr std::size_t kInitialCapacity = 10;
  static constexpr std::size_t kMostKept = 10000;

  explicit GenerateByObjectPool(std::string Stuff);

  const std::string STUFF;

  // A shown copy under `Parent`, at sibling position `Index` when it is 0 or more, with no
  // rotation and a scale of one; null when the template is unknown.
  engine::GameObject* GenerateUI(engine::GameObject& Parent, int Index = -1);
  // Hides the copy and keeps it for reuse.
  void Release(engine::GameObject& copy);
  std::size_t kept() const { return OBJECTS.size(); }

 private:
  std::vector<engine::GameObject*> OBJECTS;
};

}  // namespace Game::Effects
