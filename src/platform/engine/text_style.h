#pragma once

#include <string>

#include "platform/engine/math.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
// InkMiddle centres what is drawn rather than the line: for a lone letter in a cell, whose tail or
// dots would otherwise leave the line's box.
enum class VerticalAlign { Top, Middle, Bottom, InkMiddle };

struct TextStyle {
  std::string font = "Noto Sans Arabic";
  float size = 32;           // canvas units (pixels at 1:1)
  bool bold = false;
  Color color = Color::White();
  HorizontalAlign align = HorizontalAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = true;          // break lines at the box width
  bool richText = true;      // <b>, <i>, <color=#rrggbb>, <size=N> tags
  float lineSpacing = 1.0f;

  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
