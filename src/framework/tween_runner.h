#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/ease_type.h"
#include "platform/engine/component.h"

namespace Game::Effects {

// The running tweens of one object, stepped by the tweening library on the game's scaled frame
// time. A tween applies an eased progress from 0 to 1; its completion runs after the last step.
class TweenRunner : public engine::Component {
 public:
  struct Tween {
    float duration = 0;  // seconds
    float delay = 0;     // seconds before the first step
    EaseKind ease = EaseKind::Unset;
    std::function<void(float)> apply;
    std::function<void()> complete;
  };

  // The runner of `object`, added on first use.
  static TweenRunner& Of(engine::GameObject& object);

  void Add(Tween tween);
  // Stops every tween of the object where it stands, without completing them.
  void Kill();
  bool Busy() const { return !running_.empty(); }

  void Update() override;

 private:
  struct Active;
  std::vector<std::shared_ptr<Active>> running_;
};

}  // namespace Game::Effects
