#pragma once

#include "app/view.h"
#include "platform/engine/math.h"

class NativeBanners;
struct ZoneAds;
struct AdSettings;

// A native ad card, wired to its slot (ads/native_banners.cpp): a small card with the ad's icon,
// title, text and call to action, which opens a large card with its picture over a dim. Built with
// the card hidden; the slot shows it once an ad (or, offline, one of the maker's games) fills it.
class NativeCardView {
 public:
  static constexpr const char* kCard = "NativeCard";
  static constexpr const char* kCallToAction = "NativeCallToAction";
  static constexpr const char* kBigCard = "NativeBigCard";
  static constexpr const char* kBigCallToAction = "BigCallToAction";
  static constexpr const char* kClose = "NativeClose";

  // The card's size on the canvas.
  static constexpr engine::Vec2 kSize{660, 150};

  static NativeBanners& Build(engine::GameObject& parent, engine::Vec2 position, const ZoneAds& zone,
                              const AdSettings& setting);
};
