/*
 * Keeps a bitmap's pixel storage in step with its size, and numbers bitmaps from a process-wide
 * counter.
 */
#include "platform/engine/bitmap.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::uint64_t NextBitmapId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Bitmap::Bitmap() : id_(NextBitmapId()) {}

Bitmap::Bitmap(int width, int height) : Bitmap() { Resize(width, height); }

void Bitmap::Resize(int width, int height) {
  // Negative sizes become 0, which gives an empty bitmap.
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<std::size_t>(width_) * height_, 0u);
  ++version_;
}

}  // namespace engine
