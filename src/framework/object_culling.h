#pragma once

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}

// Shows `Object` only while this component's own object is on screen, so that costly content (a list
// entry scrolled away) is neither laid out nor drawn.
class ObjectCulling : public engine::Component {
 public:
  engine::GameObject* Object = nullptr;

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  bool OnScreen() const;
  void Show(bool visible);

  bool visible_ = false;
};
