#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pixels in memory as premultiplied 32-bit ARGB in native byte order (cairo's ARGB32), row stride
// width*4. Back ends cache one texture per bitmap and upload again when `version` changes.
class Bitmap {
 public:
  Bitmap();
  Bitmap(int width, int height);

  void Resize(int width, int height);  // keeps the capacity, clears the pixels, bumps the version
  void MarkChanged() { ++version_; }

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return width_ * 4; }
  std::uint32_t* Pixels() { return pixels_.data(); }
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  std::uint64_t Id() const { return id_; }
  std::uint64_t Version() const { return version_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

 private:
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace engine
