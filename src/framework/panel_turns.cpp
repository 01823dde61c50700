/*
 * Decides, frame by frame, whether a self-opening panel may appear, from the claims and holds
 * counted in the header's static members.
 */
#include "framework/panel_turns.h"

#include "platform/engine/backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/graphic.h"
#include "platform/engine/time.h"

namespace {

bool SpansTheCanvas(const engine::Graphic* graphic) {
  if (!graphic) return false;
  const engine::Rect box = graphic->gameObject().WorldRect();
  return box.x <= 0 && box.y <= 0 && box.x + box.w >= engine::kCanvasWidth && box.y + box.h >= engine::kCanvasHeight;
}

}  // namespace

bool PanelTurns::ScreenHeld() {
  if (holds_ > 0) return true;
  engine::Engine& engine = engine::Engine::current();
  // Samples two units inside opposite corners; a smaller dialog misses at least one of them, so it
  // doesn't count as holding the screen.
  return SpansTheCanvas(engine.RaycastGraphic({2, 2})) &&
         SpansTheCanvas(engine.RaycastGraphic({engine::kCanvasWidth - 2, engine::kCanvasHeight - 2}));
}

bool PanelTurns::MayOpen(Kind kind) {
  const float now = engine::Time::unscaledTime;
  if (ScreenHeld()) {
    turnSince_.reset();  // the turn's panel showed: the next waits for it to close
    return false;
  }
  // A turn taken at 10.0 blocks every kind until 12.0, its own taker included; a negative
  // difference doesn't block.
  if (turnSince_ && now - *turnSince_ >= 0 && now - *turnSince_ < kTurnSeconds) return false;
  // Banner (3) checks claims 0 to 2, so an opener's own claim never stops it.
  for (int earlier = 0; earlier < static_cast<int>(kind); ++earlier)
    if (claims_[earlier] > 0) return false;
  turnSince_ = now;
  return true;
}
