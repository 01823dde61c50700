#pragma once

#include <string>

#include "platform/engine/math.h"

namespace engine {

enum class Key { None, Backspace, Enter, Left, Right, Escape };

struct InputEvent {
  // Pause and Resume: the application went to the background (minimised, hidden) and came back.
  enum class Kind { PointerDown, PointerMove, PointerUp, Back, Text, KeyDown, Quit, Pause, Resume };

  Kind kind = Kind::PointerMove;
  Vec2 position;      // canvas units, for pointer events
  std::string text;   // UTF-8, for Text
  Key key = Key::None;
};

}  // namespace engine
