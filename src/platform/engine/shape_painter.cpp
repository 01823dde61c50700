#include "platform/engine/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <spdlog/spdlog.h>

#include "platform/engine/resources.h"

namespace engine {

namespace {

using ShapeKey = std::tuple<int, int, int, float, float, float, float, float, float, float, float, float, float,
                       float, float, float, float, float, std::string>;

ShapeKey MakeKey(int kind, int w, int h, const ShapeStyle& s, std::string picture = {}) {
  return {kind, w, h, s.fill.r, s.fill.g, s.fill.b, s.fill.a, s.fillBottom.r, s.fillBottom.g, s.fillBottom.b,
          s.fillBottom.a, s.stroke.r, s.stroke.g, s.stroke.b, s.stroke.a, s.strokeWidth, s.radius, s.shadow,
          std::move(picture)};
}

void RoundedPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::clamp(r, 0.0, std::min(w, h) / 2);
  const double pi = 3.14159265358979;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void SetSource(cairo_t* cr, const ShapeStyle& s, double top, double bottom) {
  if (s.fillBottom.a > 0) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(p, 0, s.fill.r, s.fill.g, s.fill.b, s.fill.a);
    cairo_pattern_add_color_stop_rgba(p, 1, s.fillBottom.r, s.fillBottom.g, s.fillBottom.b, s.fillBottom.a);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
  } else {
    cairo_set_source_rgba(cr, s.fill.r, s.fill.g, s.fill.b, s.fill.a);
  }
}

// Fills the current path (a gradient from `top` to `bottom` when the style has one), then strokes it.
void FillAndStroke(cairo_t* cr, const ShapeStyle& s, double top, double bottom) {
  SetSource(cr, s, top, bottom);
  cairo_fill_preserve(cr);
  if (s.strokeWidth > 0 && s.stroke.a > 0) {
    cairo_set_source_rgba(cr, s.stroke.r, s.stroke.g, s.stroke.b, s.stroke.a);
    cairo_set_line_width(cr, s.strokeWidth);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
}

// Draws with cairo straight into the bitmap's pixels (the same ARGB32 layout).
template <typename Paint>
std::shared_ptr<const Bitmap> Rasterise(int w, int h, Paint paint) {
  auto bitmap = std::make_shared<Bitmap>(std::max(1, w), std::max(1, h));
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(bitmap->Pixels()), CAIRO_FORMAT_ARGB32, bitmap->width(), bitmap->height(),
      bitmap->stride());
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  bitmap->MarkChanged();
  return bitmap;
}

// Shapes stay while an image shows them; of those no image holds any more, the most recently used
// are kept up to this many bytes, for the next screen of the same kind (a level after a level),
// and the rest go: a full-screen panel of a screen left behind is megabytes drawn again seldom.
constexpr std::size_t kUnheldBytes = 2u << 20;

struct Entry {
  std::shared_ptr<const Bitmap> bitmap;
  std::uint64_t lastUsed = 0;
};

std::map<ShapeKey, Entry>& Cache() {
  static std::map<ShapeKey, Entry> cache;
  return cache;
}

void TrimUnheld() {
  auto& cache = Cache();
  std::vector<std::map<ShapeKey, Entry>::iterator> unheld;
  for (auto it = cache.begin(); it != cache.end(); ++it)
    if (it->second.bitmap && it->second.bitmap.use_count() == 1) unheld.push_back(it);
  std::sort(unheld.begin(), unheld.end(), [](auto a, auto b) { return a->second.lastUsed > b->second.lastUsed; });
  std::size_t kept = 0;
  for (auto it : unheld) {
    const Bitmap& b = *it->second.bitmap;
    const std::size_t bytes = static_cast<std::size_t>(b.stride()) * b.height();
    if (kept + bytes <= kUnheldBytes)
      kept += bytes;
    else
      cache.erase(it);
  }
}

template <typename Paint>
std::shared_ptr<const Bitmap> Cached(const ShapeKey& key, int w, int h, Paint paint) {
  static std::uint64_t uses = 0;
  Entry& entry = Cache()[key];
  entry.lastUsed = ++uses;
  if (!entry.bitmap) {
    TrimUnheld();
    entry.bitmap = Rasterise(w, h, paint);
  }
  return entry.bitmap;
}

// A picture's parsed document, kept for as long as the game runs (a few kilobytes each) so that a new
// size only paints; null when the file is missing or no SVG, which is logged once.
RsvgHandle* Document(const std::filesystem::path& file) {
  static std::map<std::string, RsvgHandle*> documents;
  auto [slot, added] = documents.try_emplace(file.string(), nullptr);
  if (added) {
    GError* error = nullptr;
    slot->second = rsvg_handle_new_from_file(file.c_str(), &error);
    if (!slot->second) {
      spdlog::error("pictures: {} not loaded ({}); a checkerboard is shown", file.string(),
                    error ? error->message : "unknown error");
      g_clear_error(&error);
    }
  }
  return slot->second;
}

void PaintCheckerboard(cairo_t* cr, int w, int h) {
  constexpr int cell = 8;
  for (int y = 0; y < h; y += cell)
    for (int x = 0; x < w; x += cell) {
      if ((x / cell + y / cell) % 2 == 0) cairo_set_source_rgb(cr, 1, 0, 1);
      else cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_rectangle(cr, x, y, cell, cell);
      cairo_fill(cr);
    }
}

}  // namespace

std::shared_ptr<const Bitmap> ShapePainter::Picture(const std::string& name, int width, int height) {
  const std::filesystem::path file = Resources::Root() / "pictures" / (name + ".svg");
  return Cached(MakeKey(2, width, height, {}, file.string()), width, height, [&](cairo_t* cr) {
    RsvgHandle* document = name.find("..") == std::string::npos ? Document(file) : nullptr;
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    if (!document || !rsvg_handle_render_document(document, cr, &viewport, &error)) {
      if (error) spdlog::error("pictures: {} not drawn ({})", file.string(), error->message);
      g_clear_error(&error);
      PaintCheckerboard(cr, width, height);
    }
  });
}

std::shared_ptr<const Bitmap> ShapePainter::RoundedBox(int width, int height, const ShapeStyle& s) {
  // Without corners, edge or shadow every column is the same, and without a gradient every row: one
  // column (or one pixel), stretched over the box, draws what the whole would. A full-screen
  // background is then 5 kilobytes instead of 3.7 megabytes.
  if (s.radius <= 0 && s.strokeWidth <= 0 && s.shadow <= 0) {
    width = 1;
    if (s.fillBottom.a <= 0) height = 1;
  }
  return Cached(MakeKey(0, width, height, s), width, height, [&](cairo_t* cr) {
    const double inset = s.strokeWidth / 2;
    const double w = width - 2 * inset, h = height - 2 * inset - s.shadow;
    if (s.shadow > 0) {
      RoundedPath(cr, inset, inset + s.shadow, w, h, s.radius);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
      cairo_fill(cr);
    }
    RoundedPath(cr, inset, inset, w, h, s.radius);
    FillAndStroke(cr, s, inset, inset + h);
  });
}

std::shared_ptr<const Bitmap> ShapePainter::Disc(int diameter, const ShapeStyle& s) {
  return Cached(MakeKey(1, diameter, diameter, s), diameter, diameter, [&](cairo_t* cr) {
    const double r = diameter / 2.0 - s.strokeWidth / 2 - s.shadow / 2;
    const double c = diameter / 2.0;
    if (s.shadow > 0) {
      cairo_arc(cr, c, c + s.shadow / 2, r, 0, 2 * 3.14159265358979);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
      cairo_fill(cr);
    }
    cairo_arc(cr, c, c - s.shadow / 2, r, 0, 2 * 3.14159265358979);
    FillAndStroke(cr, s, c - r, c + r);
  });
}

}  // namespace engine
