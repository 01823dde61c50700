#pragma once

#include "platform/engine/math.h"

namespace engine {

struct PointerEvent {
  Vec2 position;       // canvas units
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // since the last event
};

// A component that takes pointer presses aimed at its object (or at a graphic below it in the
// hierarchy that has no handler of its own).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent& e) {}
  virtual void OnDrag(const PointerEvent& e) {}
  virtual void OnPointerUp(const PointerEvent& e) {}
  // Released over the object it was pressed on.
  virtual void OnPointerClick(const PointerEvent& e) {}
};

}  // namespace engine
