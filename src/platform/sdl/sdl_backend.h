// The desktop platform: an SDL2 window with the portrait canvas letterboxed into it, the mouse as the
// finger, Escape as the back key, OpenAL sound (or silence when there is no sound device).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/backend.h"

namespace engine {

class SdlBackend final : public Backend {
 public:
  // Throws std::runtime_error when no window can be opened.
  explicit SdlBackend(const std::string& title, int width = 450, int height = 800);
  // A message box of its own, for what must be said before (or without) the game's window; waits
  // until the player closes it.
  static void ShowError(const std::string& title, const std::string& text);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  const char* name() const override { return "sdl"; }
  void PollEvents(std::vector<InputEvent>& out) override;
  void Present(const DrawList& list) override;
  bool NeedsRedraw() const override;
  void WaitForEvents(float seconds) override;
  bool Capture(const std::string& pngPath) override;
  AudioDevice& audio() override;
  void SetClipboardText(const std::string& text) override;
  bool OpenUrl(const std::string& url) override;
  ScreenMode screenSize() const override;
  void SetScreenMode(const ScreenMode& mode) override;
  void SetVsync(bool everyBlank) override;
  void KeepScreenOn(bool on) override;

  // The SDL render driver in use ("opengl", "software", ...).
  std::string RendererName() const;
  std::uint32_t WindowId() const;
  // Bitmaps that have a texture now.
  std::size_t CachedTextures() const;

  // A texture not drawn for this many frames is freed.
  static constexpr int kTextureKeepFrames = 30;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
