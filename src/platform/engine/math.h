/*
 * Small value types for 2D geometry and colour, plus scalar helpers. Equality is exact float
 * comparison, with no tolerance. Transforms compose right to left, so the rightmost factor of a
 * product acts on the point first.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  // At most `step` from a toward b, never past it.
  static Vec2 MoveTowards(Vec2 a, Vec2 b, float step) {
    const float d = Distance(a, b);
    // From (0, 0) toward (10, 0) with step 4 this gives (4, 0). The test for d == 0 matters for a
    // negative step, where the first test fails and the division would be by zero.
    return d <= step || d == 0 ? b : a + (b - a) * (step / d);
  }
};

// Straight (not premultiplied) colour, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // 0xRRGGBB or 0xRRGGBBAA when hasAlpha.
  static constexpr Color Hex(std::uint32_t v, bool hasAlpha = false) {
    // Six digits are shifted into the eight-digit layout with full alpha: 0xFF8000 becomes
    // 0xFF8000FF.
    if (!hasAlpha) v = (v << 8) | 0xFF;
    return {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f,
            (v & 0xFF) / 255.f};
  }
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  // All four edges count as inside, so two rectangles that touch both contain a point on their
  // shared edge.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty), the same layout as cairo_matrix_t.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // A positive angle turns the x axis toward the y axis: 90 degrees takes (1, 0) to (0, 1).
  static Affine Rotate(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // (*this) after o: apply o first, then this.
  Affine operator*(const Affine& o) const {
    // Translate({10, 0}) * Scale({2, 2}) takes (1, 0) to (12, 0); with the factors swapped it goes
    // to (22, 0).
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, for directions and sizes rather than places.
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine Inverse() const {
    const float det = a * d - b * c;
    // A map that flattens the plane, such as a zero scale, has no inverse; the caller gets the
    // identity and no other sign of it.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The old translation goes through the inverted linear part and is negated: scale 2 with tx =
    // 10 gives scale 0.5 with tx = -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // The length of the transformed x unit vector, so rotation doesn't affect it and a mirrored axis
  // still gives a positive number.
  float ScaleX() const { return std::sqrt(a * a + b * b); }
  float ScaleY() const { return std::sqrt(c * c + d * d); }
};

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// a moved toward b by at most step, never past it.
inline float MoveTowards(float a, float b, float step) {
  return std::fabs(b - a) <= step ? b : a + (b > a ? step : -step);
}

}  // namespace engine
