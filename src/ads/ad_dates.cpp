/*
 * Turns the game's clock into whole seconds and date texts, and reads such texts back.
 */
#include "ads/ad_dates.h"

#include <cmath>
#include <optional>

#include "core/game_center.h"
#include "platform/settings.h"

namespace ad_dates {

std::int64_t Now() { return static_cast<std::int64_t>(std::floor(GameCenter::NowSeconds())); }

std::string DateTimeText(std::int64_t unixSeconds) { return platform::FormatIsoUtc(unixSeconds); }

std::string ShortDateText(std::int64_t unixSeconds) { return DateTimeText(unixSeconds).substr(0, 10); }

std::int64_t Read(std::string_view text) {
  std::optional<std::int64_t> seconds = platform::ParseTimeOption(text);
  // When the first parse fails, a ten-character text such as "2026-12-24" is tried again as
  // midnight UTC of that day.
  if (!seconds && text.size() == 10) seconds = platform::ParseTimeOption(std::string(text) + "T00:00:00Z");
  return seconds.value_or(kEarliest);
}

}  // namespace ad_dates
