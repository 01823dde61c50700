#include "app/core/message_panel_layout.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/label.h"

namespace {
constexpr float kBelowRibbon = 56;    // from the frame's top edge
constexpr float kButtonsTop = 118;    // from the frame's bottom edge
constexpr float kBadgeHeight = 80;
constexpr float kGap = 8;
constexpr float kSmallestText = 48;
constexpr float kSmallestFont = 22;
constexpr float kFontStep = 2;
}  // namespace

bool MessagePanelLayout::Shown(const engine::GameObject& part) {
  const engine::Label* label = part.GetComponent<engine::Label>();
  return part.activeSelf() && label && !label->text().empty();
}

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
  // A dialog asking for a frame too short for its text (or a rich dialog's parts) gets the height
  // they need.
  if (const float shortfall = std::max(RichHeightNeeded(), TextHeightNeeded()) - (bottom - top); shortfall > 0) {
    frame->size.y += shortfall;
    Layout();
    return;
  }
  const float height = std::max(kSmallestText, bottom - top);
  textArea->localPosition.y = top + height / 2;
  textArea->size.y = height;
  for (auto& child : textArea->children()) child->size.y = height;
  FitText(height);
  if (richArea) LayoutRich(top, height);
}

float MessagePanelLayout::RichHeightNeeded() const {
  if (!richArea || richArea->children().size() != 3 || !richArea->children()[1]->activeSelf()) return 0;
  float needed = kSmallestText;
  for (std::size_t part : {0u, 2u})
    if (Shown(*richArea->children()[part])) needed += richArea->children()[part]->size.y + kGap;
  return needed;
}

float MessagePanelLayout::TextHeightNeeded() {
  if (!text || !textArea->activeSelf() || text->text().empty()) return 0;
  if (text->text() != measuredText_) {
    // At the smallest size it may take: a long text first gets smaller, and only then more room.
    if (textSize_ <= 0) textSize_ = text->style.size;
    text->style.size = kSmallestFont;
    measuredText_ = text->text();
    smallestHeight_ = text->TextSize().y;
    text->style.size = textSize_;
    fittedHeight_ = -1;
  }
  return smallestHeight_;
}

void MessagePanelLayout::FitText(float height) {
  if (!text || (text->text() == fittedText_ && height == fittedHeight_)) return;
  if (textSize_ <= 0) textSize_ = text->style.size;
  fittedText_ = text->text();
  fittedHeight_ = height;
  text->style.size = textSize_;
  while (text->style.size > kSmallestFont && text->TextSize().y > height) text->style.size -= kFontStep;
}

void MessagePanelLayout::LayoutRich(float top, float height) {
  const auto& parts = richArea->children();
  if (parts.size() != 3) return;
  engine::GameObject& heading = *parts[0];
  engine::GameObject& text = *parts[1];
  engine::GameObject& closing = *parts[2];
  richArea->localPosition.y = top + height / 2;
  richArea->size.y = height;
  // Relative to the area's centre; a part that is hidden or empty gives its room to the text.
  const float areaTop = -height / 2, areaBottom = height / 2;
  const float headingHeight = Shown(heading) ? heading.size.y : 0;
  const float closingHeight = Shown(closing) ? closing.size.y : 0;
  heading.localPosition.y = areaTop + headingHeight / 2;
  closing.localPosition.y = areaBottom - closingHeight / 2;
  const float textTop = areaTop + headingHeight + (headingHeight > 0 ? kGap : 0);
  const float textBottom = areaBottom - closingHeight - (closingHeight > 0 ? kGap : 0);
  text.size.y = std::max(kSmallestText, textBottom - textTop);
  text.localPosition.y = textTop + text.size.y / 2;
}
