/*
 * Compares the object's world rectangle with the canvas each LateUpdate and switches Object only
 * when the answer changes.
 */
#include "framework/object_culling.h"

#include "platform/engine/backend.h"
#include "platform/engine/game_object.h"

// Forces Object to match visible_ from the start; the next LateUpdate shows it if needed.
void ObjectCulling::OnEnable() { Show(false); }

void ObjectCulling::LateUpdate() {
  const bool onScreen = OnScreen();
  if (onScreen != visible_) Show(onScreen);
}

void ObjectCulling::OnDisable() {
  if (visible_) Show(false);
}

bool ObjectCulling::OnScreen() const {
  const engine::Rect r = gameObject().WorldRect();
  // Touching an edge is not enough: x = -100 with w = 100 ends at 0 and counts as off screen.
  return r.w > 0 && r.h > 0 && r.x < engine::kCanvasWidth && r.x + r.w > 0 && r.y < engine::kCanvasHeight &&
         r.y + r.h > 0;
}

void ObjectCulling::Show(bool visible) {
  visible_ = visible;
  if (Object) Object->SetActive(visible);
}
