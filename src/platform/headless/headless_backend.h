// The test platform: no window. Input comes from a queue that tests and the driver fill, frames are
// drawn in memory only when a screenshot is asked for, and sound is recorded.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/backend.h"
#include "platform/engine/software_renderer.h"
#include "platform/headless/recording_audio_device.h"

namespace engine {

class HeadlessBackend final : public Backend {
 public:
  explicit HeadlessBackend(std::function<double()> audioClock = {});

  const char* name() const override { return "headless"; }
  void Push(InputEvent event) { input_.push_back(std::move(event)); }
  void PollEvents(std::vector<InputEvent>& out) override;
  void Present(const DrawList& list) override { presented_ = &list; ++presentCount_; }
  // Sleeps unless input is queued; nothing else can arrive meanwhile.
  void WaitForEvents(float seconds) override;
  bool Capture(const std::string& pngPath) override;
  AudioDevice& audio() override { return audio_; }
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  bool OpenUrl(const std::string& url) override;
  ScreenMode screenSize() const override { return screen_; }
  void SetScreenMode(const ScreenMode& mode) override { screen_ = mode, fullScreen_ = true; }
  void SetVsync(bool everyBlank) override { vsync_ = everyBlank; }
  void KeepScreenOn(bool on) override { screenOn_ = on; }

  // A display of another size, for tests of the display set-up.
  void SetScreenSize(ScreenMode screen) { screen_ = screen; }
  bool FullScreen() const { return fullScreen_; }
  bool Vsync() const { return vsync_; }
  bool ScreenKeptOn() const { return screenOn_; }
  RecordingAudioDevice& Recorder() { return audio_; }
  const DrawList* LastPresented() const { return presented_; }
  int PresentCount() const { return presentCount_; }
  // Draws the last presented frame; null when nothing was presented yet.
  const Bitmap* Screen();
  const std::string& ClipboardText() const { return clipboard_; }
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

 private:
  std::deque<InputEvent> input_;
  const DrawList* presented_ = nullptr;
  int presentCount_ = 0;
  // Made for the first screenshot: a run that takes none needs no frame in memory.
  std::unique_ptr<SoftwareRenderer> renderer_;
  RecordingAudioDevice audio_;
  std::string clipboard_;
  std::vector<std::string> openedUrls_;
  ScreenMode screen_{static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight), 60};
  bool fullScreen_ = false;
  bool vsync_ = false;
  bool screenOn_ = false;
};

}  // namespace engine
