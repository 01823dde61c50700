/*
 * Paints a list of draw commands in order into an in-memory frame, which can then be read or saved
 * as a PNG. Render clears the frame to the background, scales canvas units to frame pixels and
 * hands each visible command to the mesh or the bitmap path. Each command runs between a cairo
 * save and restore, so its clip and transform end with it. The cairo surfaces only borrow the
 * pixel memory of the bitmaps, which must outlive them.
 */
#include "platform/engine/software_renderer.h"

#include <cairo.h>
#include <spdlog/spdlog.h>

#include "platform/engine/backend.h"

namespace engine {

namespace {

cairo_surface_t* SurfaceOver(const Bitmap& bitmap, const std::uint32_t* pixels) {
  // cairo only reads from a source surface, so handing it const pixels is safe.
  return cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels)), CAIRO_FORMAT_ARGB32, bitmap.width(),
      bitmap.height(), bitmap.stride());
}

// Scales one 8-bit channel and leaves it in its place: 255 at factor 0.5 gives 128. The factor
// must stay within 0 to 1, or the result could spill into the next channel.
std::uint32_t Channel(std::uint32_t pixel, int shift, float factor) {
  return static_cast<std::uint32_t>(((pixel >> shift) & 0xFF) * factor + 0.5f) << shift;
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height) : frame_(width, height) {}

void SoftwareRenderer::Render(const DrawList& list) {
  if (frame_.empty()) return;
  cairo_surface_t* surface = SurfaceOver(frame_, frame_.Pixels());
  cairo_t* cr = cairo_create(surface);
  const Color bg = list.background;
  // SOURCE replaces the previous frame's pixels; with OVER a translucent background would let them
  // show through.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, bg.r, bg.g, bg.b, bg.a);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_scale(cr, frame_.width() / kCanvasWidth, frame_.height() / kCanvasHeight);

  for (const DrawCommand& command : list.commands()) {
    if (command.tint.a <= 0) continue;
    // A cairo clip can only shrink, so without the restore below one command's clip would also cut
    // the following ones.
    cairo_save(cr);
    if (command.clipped) {
      cairo_rectangle(cr, command.clip.x, command.clip.y, command.clip.w, command.clip.h);
      cairo_clip(cr);
    }
    if (command.isMesh())
      DrawMesh(cr, command);
    else
      DrawBitmap(cr, command);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  frame_.MarkChanged();
}

void SoftwareRenderer::DrawBitmap(cairo_t* cr, const DrawCommand& command) {
  const Bitmap& bitmap = *command.bitmap;
  // No outline means the whole bitmap; one or two points cut it to nothing.
  if (bitmap.empty() || (command.outlineCount > 0 && command.outlineCount < 3)) return;

  const Color t = command.tint;
  const std::uint32_t* pixels = bitmap.Pixels();
  if (t.r != 1 || t.g != 1 || t.b != 1) {
    // Premultiplied pixels take the colour multiply channel by channel; alpha is applied when painting.
    const std::size_t count = static_cast<std::size_t>(bitmap.width()) * bitmap.height();
    // The scratch buffer keeps its capacity between calls. It is packed without row padding but
    // read with the bitmap's stride, so a stride must equal width times four bytes.
    tinted_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t p = pixels[i];
      tinted_[i] = (p & 0xFF000000u) | Channel(p, 16, t.r) | Channel(p, 8, t.g) | Channel(p, 0, t.b);
    }
    pixels = tinted_.data();
  }

  const Affine& m = command.transform;
  cairo_matrix_t matrix;
  cairo_matrix_init(&matrix, m.a, m.b, m.c, m.d, m.tx, m.ty);
  // Set before the path is built, so the outline and the source are in bitmap pixels. A clip from
  // Render was fixed in canvas space and still applies, intersected with the outline.
  cairo_transform(cr, &matrix);

  const float w = static_cast<float>(bitmap.width()), h = static_cast<float>(bitmap.height());
  if (command.outlineCount == 0) {
    cairo_rectangle(cr, 0, 0, w, h);
  } else {
    // Outline points are fractions of the bitmap: x 0.5 on a 200 pixel wide bitmap is 100. The
    // first line_to starts the path, as there is no current point yet.
    for (int i = 0; i < command.outlineCount; ++i)
      cairo_line_to(cr, command.outline[i].x * w, command.outline[i].y * h);
    cairo_close_path(cr);
  }
  cairo_clip(cr);

  cairo_surface_t* source = SurfaceOver(bitmap, pixels);
  cairo_set_source_surface(cr, source, 0, 0);
  // Pad keeps the bitmap's edge pixels at its border instead of fading them into transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint_with_alpha(cr, t.a);
  cairo_surface_destroy(source);
}

void SoftwareRenderer::DrawMesh(cairo_t* cr, const DrawCommand& command) {
  if (command.mesh.size() < 3) return;
  const Color t = command.tint;
  // A mesh pattern shades each triangle between its three vertex colours.
  cairo_pattern_t* pattern = cairo_pattern_create_mesh();
  // Vertices are taken in threes; one or two left over at the end are ignored.
  for (std::size_t i = 0; i + 2 < command.mesh.size(); i += 3) {
    cairo_mesh_pattern_begin_patch(pattern);
    for (int k = 0; k < 3; ++k) {
      const Vec2 p = command.mesh[i + k].position;
      cairo_mesh_pattern_line_to(pattern, p.x, p.y);
    }
    // A patch has four corners. Ending it after three points closes it back to the first, so
    // corner 3 takes the colour of vertex 3 % 3 = 0.
    for (int corner = 0; corner < 4; ++corner) {
      const Color c = command.mesh[i + corner % 3].color * t;
      cairo_mesh_pattern_set_corner_color_rgba(pattern, corner, c.r, c.g, c.b, c.a);
    }
    cairo_mesh_pattern_end_patch(pattern);
  }
  cairo_set_source(cr, pattern);
  cairo_paint(cr);
  cairo_pattern_destroy(pattern);
}

bool SoftwareRenderer::WritePng(const std::string& path) const {
  if (frame_.empty()) {
    spdlog::error("render: no frame to write to {}", path);
    return false;
  }
  cairo_surface_t* surface = SurfaceOver(frame_, frame_.Pixels());
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    spdlog::error("render: cannot write {}: {}", path, cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace engine
