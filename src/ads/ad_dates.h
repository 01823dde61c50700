// The dates the ad limits keep in the store: written as text, read back leniently, on the game's
// clock (never the system clock directly).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ad_dates {

// Earlier than any date the game writes: what an unreadable text reads as, so it has passed.
constexpr std::int64_t kEarliest = -62135596800;  // 0001-01-01
constexpr std::int64_t kDay = 24 * 60 * 60;

// Whole Unix seconds on the game's clock.
std::int64_t Now();
// "2026-12-24T10:00:00Z".
std::string DateTimeText(std::int64_t unixSeconds);
// "2026-12-24": the day of the moment (UTC).
std::string ShortDateText(std::int64_t unixSeconds);
// A date-time or short-date text → Unix seconds; kEarliest when unreadable.
std::int64_t Read(std::string_view text);

}  // namespace ad_dates
