#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Game::Events {

// The calls a screen configures on its objects, run in order. A listener may name a target that can
// go away (a destroyed object); such a listener is skipped with an error line, the others still run.
class EventList {
 public:
  struct Listener {
    std::function<void()> call;
    // Empty: the call needs no target.
    std::function<bool()> targetExists;
  };

  void AddListener(std::function<void()> call, std::function<bool()> targetExists = {});
  // `owner` names the object whose event this is, for the error line.
  void Invoke(const std::string& owner) const;
  bool empty() const { return listeners_.empty(); }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace Game::Events
