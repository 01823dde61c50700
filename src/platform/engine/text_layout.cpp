/*
 * Turns a string with a few rich-text tags into a Pango layout and draws it with cairo into a
 * bitmap. Set only stores its input and marks the layout dirty; TextSize, PreferredWidth and
 * Render each call Build first when it is dirty. Build checks the UTF-8, translates the tags and
 * digits and hands the result to Pango, falling back to plain text when the markup does not parse.
 * Each thread has its own font map and context, while the digit switch and the record of missing
 * fonts are shared by all threads.
 */
#include "platform/engine/text_layout.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <mutex>
#include <set>
#include <string_view>

#include <pango/pangocairo.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// Pango objects are not thread-safe; one font map and context per thread keeps layouts cheap to make.
struct PangoThreadState {
  PangoFontMap* fontMap = nullptr;
  PangoContext* context = nullptr;

  PangoThreadState() {
    fontMap = pango_cairo_font_map_new();
    // At 72 dpi one point is one pixel, so <size=N> in markup means N canvas units.
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fontMap), 72.0);
    context = pango_font_map_create_context(fontMap);
    // Unhinted metrics keep glyph positions linear, so a text scales with the canvas.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
  }
  ~PangoThreadState() {
    g_object_unref(context);
    g_object_unref(fontMap);
  }
};

PangoThreadState& ThreadState() {
  thread_local PangoThreadState state;
  return state;
}

// Upper limit in pixels for a size tag only; TextStyle::size is not held to it.
constexpr double kMaxTagSize = 200;

// The value is pasted unescaped between quotes in Pango markup, so a quote, space or angle bracket
// must not get through. The lambda takes unsigned char because std::isalnum is undefined for
// negative values.
bool IsAttributeValue(std::string_view v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '#' || c == '.';
  });
}

// Signs and letters are refused, so a tag like <size=-5> is shown as written. A lone "." passes,
// reads as 0 and is then clamped to 1.
bool IsSizeValue(std::string_view v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), [](unsigned char c) { return std::isdigit(c) || c == '.'; });
}

void AppendEscaped(std::string& out, std::string_view text) {
  gchar* escaped = g_markup_escape_text(text.data(), static_cast<gssize>(text.size()));
  out += escaped;
  g_free(escaped);
}

// Atomic because layouts on several threads may read it while another sets it.
std::atomic<bool>& PersianDigits() {
  static std::atomic<bool> on{false};
  return on;
}

// The text as the player reads it: ASCII digits become Persian ones when those are on, written into
// `converted` (a text without digits is shown as it is, without a copy). Both are European numbers to
// the bidi algorithm, so a number keeps its place and its order.
std::string_view ShownDigits(std::string_view text, std::string& converted) {
  // The result points into either `text` or `converted`, so both must outlive it.
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (!PersianDigits() || std::none_of(text.begin(), text.end(), isDigit)) return text;
  converted.clear();
  // Going byte by byte is enough: in UTF-8 the bytes of a multi-byte character are all 0x80 or
  // above, so none looks like an ASCII digit. '5' becomes DB B5, which is U+06F5.
  for (const char c : text) {
    if (isDigit(c)) {
      converted += "\xDB";
      converted += static_cast<char>(0xB0 + (c - '0'));  // U+06F0 + digit, as UTF-8
    } else {
      converted += c;
    }
  }
  return converted;
}

// Escaped for markup, with the digits as they are shown.
void AppendShown(std::string& out, std::string_view text) {
  std::string converted;
  // Digits are converted before escaping, because escaping can itself write digits: an apostrophe
  // becomes &#39;, which would no longer parse with Persian digits in it.
  AppendEscaped(out, ShownDigits(text, converted));
}

// Our tag for `tag` (the text between '<' and '>') as Pango markup, or empty when it is not ours.
std::string TranslateTag(std::string_view tag) {
  if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i") return "<" + std::string(tag) + ">";
  if (tag == "/color" || tag == "/size") return "</span>";
  constexpr std::string_view color = "color=", size = "size=";
  if (tag.starts_with(color) && IsAttributeValue(tag.substr(color.size())))
    return "<span foreground=\"" + std::string(tag.substr(color.size())) + "\">";
  if (tag.starts_with(size) && IsSizeValue(tag.substr(size.size()))) {
    // A text from outside may ask for any size: past a screen's height a glyph costs only memory.
    const double pixels = std::clamp(std::atof(std::string(tag.substr(size.size())).c_str()), 1.0, kMaxTagSize);
    // Pango reads a bare number as 1024ths of a point: size=40 gives 40960, and size=500 is
    // clamped to 200 and gives 204800.
    return "<span size=\"" + std::to_string(static_cast<long>(pixels * PANGO_SCALE)) + "\">";
  }
  return {};
}

// Our rich-text tags become Pango markup; everything else is escaped, so it is shown as written.
std::string ToMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  // plainStart is where the text not yet written out begins. A '<' that opens none of our tags
  // stays in that run and the scan moves on by one character, so a real tag behind it is still
  // found: "a<c<b>x</b>" first tries "c<b", then finds "b", and gives "a&lt;c<b>x</b>".
  std::size_t plainStart = 0, i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string markup = TranslateTag(text.substr(i + 1, close - i - 1));
        if (!markup.empty()) {
          AppendShown(out, text.substr(plainStart, i - plainStart));
          out += markup;
          i = plainStart = close + 1;
          continue;
        }
      }
    }
    ++i;
  }
  AppendShown(out, text.substr(plainStart));
  return out;
}

// Validation with an explicit length also rejects embedded NUL bytes, so the C strings made from
// the result later are not cut short.
std::string ValidUtf8(const std::string& text) {
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) return text;
  spdlog::warn("text: invalid UTF-8 replaced");
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string out = valid;
  g_free(valid);
  return out;
}

float ToPixels(int pangoUnits) { return static_cast<float>(pangoUnits) / PANGO_SCALE; }

}  // namespace

struct TextLayout::Impl {
  // Bound to the context of the thread that constructs the TextLayout. The layout holds its own
  // reference to that context.
  PangoLayout* layout = pango_layout_new(ThreadState().context);
  std::string text;
  TextStyle style;
  Vec2 box;
  bool dirty = true;
  bool renderedCurrent = false;
  // Identity and version of the bitmap as Render left it; a mismatch means it is another bitmap or
  // has changed since, and must be drawn again.
  std::uint64_t lastTargetId = 0;
  std::uint64_t lastTargetVersion = 0;
  // Negative means not measured since the last Build.
  float preferredWidth = -1;
  std::string checkedFont;
  bool persianDigits = false;  // as they were when laid out

  ~Impl() { g_object_unref(layout); }

  void Build() {
    // Called only for its log line. Remembering the name saves listing all font families on every
    // Build.
    if (checkedFont != style.font) {
      FontAvailable(style.font);
      checkedFont = style.font;
    }
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.font.c_str());
    pango_font_description_set_absolute_size(font, std::max(1.f, style.size) * PANGO_SCALE);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    pango_layout_set_auto_dir(layout, TRUE);
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);  // lines are placed by hand in Draw
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // Pango units, so a 300 pixel box gives 307200; -1 turns wrapping off, also for a box without
    // width.
    pango_layout_set_width(layout, style.wrap && box.x > 0 ? static_cast<int>(box.x * PANGO_SCALE) : -1);
    // A factor of 0 switches Pango's line-spacing factor off, leaving the font's own line height.
    pango_layout_set_line_spacing(layout, style.lineSpacing == 1.f ? 0.f : style.lineSpacing);

    const std::string valid = ValidUtf8(text);
    PangoAttrList* attrs = nullptr;
    char* plain = nullptr;
    GError* error = nullptr;
    if (style.richText &&
        pango_parse_markup(ToMarkup(valid).c_str(), -1, 0, &attrs, &plain, nullptr, &error)) {
      pango_layout_set_text(layout, plain, -1);
      pango_layout_set_attributes(layout, attrs);
      // The layout keeps its own reference to the attributes, so ours is dropped here.
      pango_attr_list_unref(attrs);
      g_free(plain);
    } else {
      if (error) {
        spdlog::warn("text: bad rich text ({}); shown as plain text: {}", error->message, valid);
        g_error_free(error);
      }
      std::string converted;
      const std::string_view shown = ShownDigits(valid, converted);
      pango_layout_set_text(layout, shown.data(), static_cast<int>(shown.size()));
      // The layout is reused between builds; without this, the attributes of an earlier rich text
      // would style the plain one.
      pango_layout_set_attributes(layout, nullptr);
    }
    persianDigits = PersianDigits();
    preferredWidth = -1;
    dirty = false;
  }

  // Each line is placed in the box by hand: Pango swaps left and right for right-to-left
  // paragraphs, while our alignment means the box's own sides whatever the direction.
  void Draw(cairo_t* cr) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const float height = ToPixels(logical.height);
    float top = 0;
    if (style.verticalAlign == VerticalAlign::Middle) top = (box.y - height) / 2;
    if (style.verticalAlign == VerticalAlign::Bottom) top = box.y - height;
    // Baselines are measured from the logical top, so the ink's offset below it is taken off. In a
    // box 100 high, ink 40 high that starts 30 down gives top = 30 - 30 = 0, and the ink covers 30
    // to 70.
    if (style.verticalAlign == VerticalAlign::InkMiddle)
      top = (box.y - ToPixels(ink.height)) / 2 - ToPixels(ink.y - logical.y);

    // Colour for the runs without a foreground of their own; a color tag overrides it.
    cairo_set_source_rgba(cr, style.color.r, style.color.g, style.color.b, style.color.a);
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    // Pango gives even an empty text one line, so the body can run before the first check.
    do {
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
      PangoRectangle lineRect;
      pango_layout_line_get_extents(line, nullptr, &lineRect);
      const float width = ToPixels(lineRect.width);
      float x = 0;
      if (style.align == HorizontalAlign::Center) x = (box.x - width) / 2;
      if (style.align == HorizontalAlign::Right) x = box.x - width;
      const float baseline = ToPixels(pango_layout_iter_get_baseline(iter) - logical.y);
      // The line's own left offset is subtracted so that its logical edge, not its origin, lands
      // on x.
      cairo_move_to(cr, x - ToPixels(lineRect.x), top + baseline);
      pango_cairo_show_layout_line(cr, line);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
  }
};

TextLayout::TextLayout() : impl_(std::make_unique<Impl>()) {}
TextLayout::~TextLayout() = default;

void TextLayout::Set(const std::string& utf8, const TextStyle& style, Vec2 boxSize) {
  Impl& m = *impl_;
  // The digit setting counts as input too: the same text must be laid out again after the setting
  // is switched.
  if (!m.dirty && m.text == utf8 && m.style == style && m.box == boxSize && m.persianDigits == PersianDigits())
    return;
  m.text = utf8;
  m.style = style;
  m.box = boxSize;
  m.dirty = true;
  m.renderedCurrent = false;
}

Vec2 TextLayout::TextSize() {
  if (impl_->dirty) {
    impl_->Build();
    ++layoutCount_;
  }
  PangoRectangle logical;
  pango_layout_get_extents(impl_->layout, nullptr, &logical);
  return {ToPixels(logical.width), ToPixels(logical.height)};
}

float TextLayout::PreferredWidth() {
  Impl& m = *impl_;
  if (m.dirty) {
    m.Build();
    ++layoutCount_;
  }
  if (m.preferredWidth < 0) {
    // Measures by lifting the wrap width for a moment, then restores it, since Draw and TextSize
    // use the same layout. Line breaks written in the text still count, so the result is the
    // widest of those lines.
    const int width = pango_layout_get_width(m.layout);
    pango_layout_set_width(m.layout, -1);
    PangoRectangle logical;
    pango_layout_get_extents(m.layout, nullptr, &logical);
    m.preferredWidth = ToPixels(logical.width);
    pango_layout_set_width(m.layout, width);
  }
  return m.preferredWidth;
}

void TextLayout::SetPersianDigits(bool on) { PersianDigits() = on; }

bool TextLayout::Render(Bitmap& target) {
  Impl& m = *impl_;
  if (m.renderedCurrent && !m.dirty && target.Id() == m.lastTargetId && target.Version() == m.lastTargetVersion)
    return false;
  if (m.dirty) {
    m.Build();
    ++layoutCount_;
  }
  // Rounded up so a fractional box is not cut off: 100.2 gives 101 pixels. A negative side becomes
  // 0, which draws nothing but still counts as rendered.
  target.Resize(static_cast<int>(std::ceil(std::max(0.f, m.box.x))),
                static_cast<int>(std::ceil(std::max(0.f, m.box.y))));
  if (!target.empty()) {
    // The surface borrows the bitmap's pixels, so it is flushed and destroyed before the bitmap is
    // marked as changed.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(target.Pixels()), CAIRO_FORMAT_ARGB32, target.width(), target.height(),
        target.stride());
    cairo_t* cr = cairo_create(surface);
    m.Draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    target.MarkChanged();
  }
  m.renderedCurrent = true;
  // Read after MarkChanged, so that our own drawing is not taken for a later change to the bitmap.
  m.lastTargetId = target.Id();
  m.lastTargetVersion = target.Version();
  return true;
}

bool FontAvailable(const std::string& family) {
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(ThreadState().fontMap, &families, &count);
  bool found = false;
  for (int i = 0; i < count && !found; ++i)
    found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), family.c_str()) == 0;
  // Only the array is ours to free; the families belong to the font map.
  g_free(families);
  if (!found) {
    static std::mutex mutex;
    static std::set<std::string> logged;
    // The set is shared by all threads, hence the lock; insert reports true only the first time a
    // name is added.
    std::lock_guard lock(mutex);
    if (logged.insert(family).second)
      spdlog::warn("text: font family \"{}\" not found; a fallback font is used", family);
  }
  return found;
}

}  // namespace engine
