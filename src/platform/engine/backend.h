#pragma once

#include <string>
#include <vector>

#include "platform/engine/audio_device.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/input_event.h"

namespace engine {

// The logical canvas every scene is laid out on; back ends scale it to the window.
inline constexpr float kCanvasWidth = 720.f;
inline constexpr float kCanvasHeight = 1280.f;

// What the engine needs of a window system: input, presenting a frame, capture, sound.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual const char* Name() const = 0;
  // Appends the input that arrived since the last call, in canvas units.
  virtual void PollEvents(std::vector<InputEvent>& out) = 0;
  // Shows the frame. The list and its bitmaps stay valid until the next Present.
  virtual void Present(const DrawList& list) = 0;
  // Writes what the screen shows now as PNG; false (with a log line) on failure.
  virtual bool Capture(const std::string& pngPath) = 0;
  virtual AudioDevice& Audio() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // Hands a link to the system's opener. Callers filter the scheme first.
  virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace engine
