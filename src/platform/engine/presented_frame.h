#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"

namespace engine {

// A copy of the last frame put on screen, kept apart from the components that drew it, so that a
// new frame can be told to look exactly the same. Bitmaps count by identity and version: whatever
// changes their pixels bumps the version, as texture caches already rely on.
class PresentedFrame {
 public:
  // Whether `list` would show exactly what was presented last (false before the first).
  bool Matches(const DrawList& list) const;
  void Take(const DrawList& list);
  // After this, no list matches: the screen must be drawn again.
  void Forget() { taken_ = false; }

 private:
  struct Command {
    std::uint64_t bitmapId = 0;  // 0: a mesh
    std::uint64_t bitmapVersion = 0;
    Affine transform;
    Color tint;
    bool clipped = false;
    Rect clip;
    std::uint32_t outlineCount = 0;
    std::uint32_t meshCount = 0;
  };

  static Command Summary(const DrawCommand& c);

  bool taken_ = false;
  Color background_;
  // Outline points and mesh vertices of all commands, one after another in command order.
  std::vector<Command> commands_;
  std::vector<Vec2> outlines_;
  std::vector<MeshVertex> meshes_;
};

}  // namespace engine
