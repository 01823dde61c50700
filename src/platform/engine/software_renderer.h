// Draws a frame's DrawList with cairo into memory: the headless back end's screen and screenshots.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/bitmap.h"
#include "platform/engine/draw_list.h"

typedef struct _cairo cairo_t;

namespace engine {

class SoftwareRenderer {
 public:
  // The 720 x 1280 canvas is scaled to width x height.
  SoftwareRenderer(int width, int height);

  void Render(const DrawList& list);
  // The last render as premultiplied ARGB32.
  const Bitmap& frame() const { return frame_; }
  // Writes the last render; false (with a log line) on failure.
  bool WritePng(const std::string& path) const;

 private:
  void DrawBitmap(cairo_t* cr, const DrawCommand& command);
  void DrawMesh(cairo_t* cr, const DrawCommand& command);

  Bitmap frame_;
  std::vector<std::uint32_t> tinted_;  // scratch for colour-tinted bitmaps
};

}  // namespace engine
