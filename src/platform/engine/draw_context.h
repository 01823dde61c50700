#pragma once

#include "platform/engine/math.h"

namespace engine {

// What a parent passes down while drawing and hit-testing: the world transform, the alpha of the
// fade groups above, the clip of a scroll view, and whether pointer input may reach the subtree.
struct DrawContext {
  Affine world;
  float alpha = 1;
  bool clipped = false;
  Rect clip;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
