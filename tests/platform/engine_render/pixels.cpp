/*
 * Reads a PNG file through cairo into a bitmap of premultiplied ARGB pixels.
 */
#include "pixels.h"

#include <cstring>

#include <cairo.h>

namespace engine::test {

Bitmap ReadPng(const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  Bitmap bitmap;
  // On failure cairo returns an error surface, not null, so the status decides; the caller then
  // gets the bitmap as constructed.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    bitmap.Resize(w, h);
    for (int y = 0; y < h; ++y) {
      // Copied row by row, because cairo's stride may be wider than w * 4 bytes.
      std::memcpy(bitmap.Pixels() + y * w, cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface),
                  w * 4);
      // RGB24 leaves the top byte undefined, so alpha is set to full.
      if (opaque)
        for (int x = 0; x < w; ++x) bitmap.Pixels()[y * w + x] |= 0xFF000000u;
    }
  }
  cairo_surface_destroy(surface);
  return bitmap;
}

}  // namespace engine::test
