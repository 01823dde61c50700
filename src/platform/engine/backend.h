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

// A full-screen video mode.
struct ScreenMode {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
  constexpr bool operator==(const ScreenMode&) const = default;
};

// What the engine needs of a window system: input, presenting a frame, capture, sound, the display.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual const char* name() const = 0;
  // Appends the input that arrived since the last call, in canvas units.
  virtual void PollEvents(std::vector<InputEvent>& out) = 0;
  // Shows the frame. The list and its bitmaps stay valid until the next Present.
  virtual void Present(const DrawList& list) = 0;
  // Whether the screen lost the frame it showed (a window uncovered or resized), so that the next
  // frame must be presented even when it looks the same.
  virtual bool NeedsRedraw() const { return false; }
  // Waits until input arrives (left for PollEvents) or `seconds` pass.
  virtual void WaitForEvents(float seconds) = 0;
  // Writes what the screen shows now as PNG; false (with a log line) on failure.
  virtual bool Capture(const std::string& pngPath) = 0;
  virtual AudioDevice& audio() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // Hands a link to the system's opener. Callers filter the scheme first.
  virtual bool OpenUrl(const std::string& url) = 0;

  // The size in pixels of the screen the game is shown on.
  virtual ScreenMode screenSize() const = 0;
  // Switches to a full-screen mode.
  virtual void SetScreenMode(const ScreenMode& mode) = 0;
  // Waits for every vertical blank when presenting (true) or presents at once (false).
  virtual void SetVsync(bool everyBlank) = 0;
  // Keeps the screen from dimming and the screen saver from starting.
  virtual void KeepScreenOn(bool on) = 0;
};

}  // namespace engine
