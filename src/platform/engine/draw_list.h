#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/bitmap.h"
#include "platform/engine/math.h"

namespace engine {

struct MeshVertex {
  Vec2 position;  // canvas units
  Color color;
};

// One thing to draw, in canvas units (720 x 1280, y down). Either a bitmap drawn through
// `transform` (which maps bitmap pixels to canvas units) and cut to `outline`, a polygon in the
// bitmap's unit square (0..1 both ways) that is star-shaped around its first point; or a solid mesh
// of triangles (every three `mesh` vertices). Both are tinted by `tint` and cut to `clip` when
// `clipped`.
struct DrawCommand {
  static constexpr int kMaxOutline = 40;

  const Bitmap* bitmap = nullptr;
  Affine transform;
  Color tint;
  std::array<Vec2, kMaxOutline> outline{};
  int outlineCount = 0;
  std::span<const MeshVertex> mesh;
  bool clipped = false;
  Rect clip;

  bool isMesh() const { return bitmap == nullptr; }
  void SetFullOutline() {
    outline[0] = {0, 0};
    outline[1] = {1, 0};
    outline[2] = {1, 1};
    outline[3] = {0, 1};
    outlineCount = 4;
  }
};

// The frame's commands in painter's order. Cleared each frame; keeps its capacity so that a
// steady scene allocates nothing.
class DrawList {
 public:
  DrawCommand& Add() {
    if (count_ == commands_.size()) commands_.emplace_back();
    DrawCommand& c = commands_[count_++];
    c = DrawCommand{};
    return c;
  }
  void Clear() { count_ = 0; }
  std::span<const DrawCommand> commands() const { return {commands_.data(), count_}; }
  Color background = Color::Hex(0x1E2A44);

 private:
  std::vector<DrawCommand> commands_;
  std::size_t count_ = 0;
};

}  // namespace engine
