// Laying out a text from outside as long as its place on screen allows: the first byte picks the place
// (its limit, font size and box width), the rest is the text, rich-text tags and all, cut as the game
// cuts it where it enters. A layout that takes seconds is a finding by the run's time limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/text_limits.h"
#include "core/utf8_text.h"
#include "fuzz_quiet.h"
#include "platform/engine/text_layout.h"
#include "platform/sim/desktop_notifications.h"

namespace {

struct Place {
  std::size_t limit;
  float width, fontSize;
};

constexpr Place kPlaces[] = {
    {TextLimits::kDialogTitle, 420, 38},
    {TextLimits::kDialogHeading, 540, 36},
    {TextLimits::kDialogText, 540, 30},
    {TextLimits::kDialogButton, 240, 34},
    {TextLimits::kGameName, 380, 34},
    {TextLimits::kGameDescription, 380, 22},
    {platform::DesktopNotifications::kMaxTitleBytes + platform::DesktopNotifications::kMaxTextBytes, 580, 30},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (QuietLog(), true);
  (void)quiet;
  if (size == 0) return 0;
  const Place& place = kPlaces[data[0] % std::size(kPlaces)];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  static engine::TextLayout layout;
  static engine::Bitmap target;
  engine::TextStyle style;
  style.size = place.fontSize;
  style.bold = (data[0] & 0x80) != 0;
  layout.Set(std::string(Utf8Prefix(text, place.limit)), style, {place.width, 120});
  layout.PreferredWidth();
  layout.Render(target);
  return 0;
}
