/*
 * Folds a stream of input events into one frame's state that other code polls. BeginFrame must
 * come before the frame's Apply calls, since it wipes what they gather.
 */
#include "platform/engine/input.h"

#include <algorithm>

namespace engine {

bool Input::GetKeyDown(Key key) const {
  return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

// The held flag and the position outlast a frame, so they stay.
void Input::BeginFrame() {
  down_ = up_ = back_ = false;
  text_.clear();
  keys_.clear();
}

void Input::Apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
    case Kind::PointerDown:
      // A press and a release in one frame leave both down_ and up_ set, so neither is missed.
      down_ = held_ = true;
      position_ = e.position;
      break;
    case Kind::PointerMove: position_ = e.position; break;
    case Kind::PointerUp:
      up_ = true;
      held_ = false;
      position_ = e.position;
      break;
    case Kind::Back: back_ = true; break;
    case Kind::Text: text_ += e.text; break;
    case Kind::KeyDown: keys_.push_back(e.key); break;
    case Kind::Quit:
    case Kind::Pause:
    case Kind::Resume: break;
  }
}

}  // namespace engine
