#include "app/core/message_panel_layout.h"

#include <algorithm>

#include "platform/engine/game_object.h"

namespace {
constexpr float kBelowRibbon = 56;    // from the frame's top edge
constexpr float kButtonsTop = 118;    // from the frame's bottom edge
constexpr float kBadgeHeight = 80;
constexpr float kGap = 8;
constexpr float kSmallestText = 48;
}  // namespace

void MessagePanelLayout::Layout() {
  if (!frame || !textArea) return;
  const float half = frame->size.y / 2;
  const float top = -half + kBelowRibbon;
  float bottom = half - kButtonsTop - kGap;
  // The badge keeps its place whether shown or not: reward flights start from its coin before the
  // dialog that shows it has opened.
  if (badge) {
    badge->anchor = {};
    badge->localPosition.y = bottom - kBadgeHeight / 2;
    if (badge->activeSelf()) bottom -= kBadgeHeight + kGap;
  }
  if (separator) {
    separator->anchor = {};
    separator->localPosition.y = bottom + kGap / 2;
  }
  const float height = std::max(kSmallestText, bottom - top);
  textArea->localPosition.y = top + height / 2;
  textArea->size.y = height;
  for (auto& child : textArea->children()) child->size.y = height;
}
