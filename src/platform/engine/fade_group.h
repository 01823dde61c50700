#pragma once

#include "platform/engine/component.h"

namespace engine {

// Fades a whole subtree and decides whether it takes pointer input. FadeTo runs a fade over time.
class FadeGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // Fades to `target` over `seconds` of unscaled time (0: at once).
  void FadeTo(float target, float seconds);
  bool fading() const { return remaining_ > 0; }

  void Update() override;
  void ModifyContext(DrawContext& context) override;

 private:
  float from_ = 1, to_ = 1, duration_ = 0, remaining_ = 0;
};

}  // namespace engine
