/*
 * Stands in for a real window by holding queued input, the last presented draw list and the opened
 * links in memory. Present keeps only a pointer, so the list must still be alive when Screen or
 * Capture draws it, and the picture shows the list as it is at that moment.
 */
#include "platform/headless/headless_backend.h"

#include <chrono>
#include <thread>

#include <spdlog/spdlog.h>

namespace engine {

HeadlessBackend::HeadlessBackend(std::function<double()> audioClock) : audio_(std::move(audioClock)) {}

void HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
  out.insert(out.end(), std::make_move_iterator(input_.begin()), std::make_move_iterator(input_.end()));
  // The queued events were moved from, so the emptied shells must go.
  input_.clear();
}

void HeadlessBackend::WaitForEvents(float seconds) {
  if (input_.empty() && seconds > 0) std::this_thread::sleep_for(std::chrono::duration<float>(seconds));
}

const Bitmap* HeadlessBackend::Screen() {
  if (!presented_) return nullptr;
  if (!renderer_)
    renderer_ = std::make_unique<SoftwareRenderer>(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight));
  renderer_->Render(*presented_);
  return &renderer_->frame();
}

bool HeadlessBackend::Capture(const std::string& pngPath) {
  // Screen also creates renderer_ and draws the frame that WritePng saves below.
  if (!Screen()) {
    spdlog::error("headless: nothing presented yet; no screenshot {}", pngPath);
    return false;
  }
  return renderer_->WritePng(pngPath);
}

bool HeadlessBackend::OpenUrl(const std::string& url) {
  openedUrls_.push_back(url);
  return true;
}

}  // namespace engine
