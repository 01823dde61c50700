/*
 * Take copies a draw list by value, and Matches compares a later list with that copy. Both reduce
 * commands through Summary, so the same normalisation applies to each side. Outline points and
 * vertices lie in flat arrays, which Matches walks with running offsets.
 */
#include "platform/engine/presented_frame.h"

#include <algorithm>

namespace engine {

namespace {
// Exact comparison: even the smallest movement counts as a change.
bool SameAffine(const Affine& x, const Affine& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool SameVertex(const MeshVertex& x, const MeshVertex& y) { return x.position == y.position && x.color == y.color; }
}  // namespace

PresentedFrame::Command PresentedFrame::Summary(const DrawCommand& c) {
  Command s;
  if (c.bitmap) {
    s.bitmapId = c.bitmap->Id();
    s.bitmapVersion = c.bitmap->Version();
  }
  s.transform = c.transform;
  s.tint = c.tint;
  s.clipped = c.clipped;
  // An unclipped command keeps the default rectangle, so a leftover clip that has no effect can't
  // make equal frames differ.
  if (c.clipped) s.clip = c.clip;
  // The count later serves as an iterator offset into the outline, so it must stay within its
  // bounds.
  s.outlineCount = static_cast<std::uint32_t>(std::clamp(c.outlineCount, 0, DrawCommand::kMaxOutline));
  s.meshCount = static_cast<std::uint32_t>(c.mesh.size());
  return s;
}

bool PresentedFrame::Matches(const DrawList& list) const {
  const auto commands = list.commands();
  if (!taken_ || !(list.background == background_) || commands.size() != commands_.size()) return false;
  // Where the current command's data starts: if the first command has 4 outline points, the second
  // one's begin at 4.
  std::size_t outline = 0, mesh = 0;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const DrawCommand& c = commands[i];
    const Command& was = commands_[i];
    const Command now = Summary(c);
    if (now.bitmapId != was.bitmapId || now.bitmapVersion != was.bitmapVersion ||
        !SameAffine(now.transform, was.transform) || !(now.tint == was.tint) || now.clipped != was.clipped ||
        !(now.clip == was.clip) || now.outlineCount != was.outlineCount || now.meshCount != was.meshCount)
      return false;
    // std::equal gets no end for the stored side; the counts compared above keep it within the
    // stored arrays.
    if (!std::equal(c.outline.begin(), c.outline.begin() + now.outlineCount, outlines_.begin() + outline))
      return false;
    if (!std::equal(c.mesh.begin(), c.mesh.end(), meshes_.begin() + mesh, SameVertex)) return false;
    outline += now.outlineCount;
    mesh += now.meshCount;
  }
  return true;
}

void PresentedFrame::Take(const DrawList& list) {
  taken_ = true;
  background_ = list.background;
  commands_.clear();
  outlines_.clear();
  meshes_.clear();
  for (const DrawCommand& c : list.commands()) {
    commands_.push_back(Summary(c));
    // Uses the clamped count from the summary, the same one by which Matches advances its offset.
    outlines_.insert(outlines_.end(), c.outline.begin(), c.outline.begin() + commands_.back().outlineCount);
    meshes_.insert(meshes_.end(), c.mesh.begin(), c.mesh.end());
  }
}

}  // namespace engine
