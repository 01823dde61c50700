// Reading premultiplied ARGB32 pixels in the render tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/engine/bitmap.h"

namespace engine::test {

struct Argb {
  int a, r, g, b;
};

inline Argb Unpack(std::uint32_t p) {
  return {int(p >> 24 & 0xFF), int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

inline Argb At(const Bitmap& bitmap, int x, int y) { return Unpack(bitmap.Pixels()[y * bitmap.width() + x]); }

// The box around the pixels whose alpha exceeds a threshold.
struct Ink {
  int minX = 0, minY = 0, maxX = -1, maxY = -1;
  int count = 0;
  int width() const { return maxX - minX + 1; }
  bool empty() const { return count == 0; }
};

inline Ink InkOf(const Bitmap& bitmap, int threshold = 64) {
  Ink ink;
  ink.minX = bitmap.width();
  ink.minY = bitmap.height();
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x)
      if (At(bitmap, x, y).a > threshold) {
        ++ink.count;
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y);
        ink.maxY = std::max(ink.maxY, y);
      }
  return ink;
}

// A PNG read back through cairo into a bitmap.
Bitmap ReadPng(const std::string& path);

}  // namespace engine::test
