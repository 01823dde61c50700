#pragma once

#include <string>
#include <vector>

#include "platform/engine/input_event.h"
#include "platform/engine/math.h"

namespace engine {

// The pointer, keys and text of the current frame, for code that polls (the letter circle).
class Input {
 public:
  bool GetPointerDown() const { return down_; }  // went down this frame
  bool GetPointer() const { return held_; }      // is down now
  bool GetPointerUp() const { return up_; }      // went up this frame
  Vec2 pointerPosition() const { return position_; }
  bool backPressed() const { return back_; }
  const std::string& text() const { return text_; }  // typed this frame, UTF-8
  bool GetKeyDown(Key key) const;

  void BeginFrame();
  void Apply(const InputEvent& e);

 private:
  bool down_ = false, held_ = false, up_ = false, back_ = false;
  Vec2 position_;
  std::string text_;
  std::vector<Key> keys_;
};

}  // namespace engine
