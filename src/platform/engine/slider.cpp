/*
 * Turns a drag position into a value and the value back into a fill amount and handle position,
 * and tells listeners when it changed.
 */
#include "platform/engine/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"

namespace engine {

float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
}

void Slider::SetValue(float v) {
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, as the range or the object's size may have moved since.
  Refresh();
  if (!changed) return;
  for (std::size_t i = 0; i < listeners_.size(); ++i) {
    // The copy keeps the running function alive if it adds a listener and the vector reallocates.
    auto listener = listeners_[i];
    listener(value_);
  }
}

void Slider::DragTo(Vec2 canvasPoint) {
  if (!interactable) return;
  const Vec2 local = gameObject().WorldMatrix().Inverse().Apply(canvasPoint);
  const float w = gameObject().size.x;
  // Local x is measured from the box centre: with w 200, x 50 gives 50 / 200 + 0.5 = 0.75.
  const float t = w > 0 ? Clamp01(local.x / w + 0.5f) : 0;
  SetValue(Lerp(minValue, maxValue, t));
}

void Slider::Refresh() {
  const float t = Clamp01(normalizedValue());
  if (fill) {
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = t;
  }
  if (handle) handle->localPosition.x = (t - 0.5f) * gameObject().size.x;
}

}  // namespace engine
