/*
 * Turns the distance between the clock and a target date into label text, and ends the countdown
 * once. Setup fixes the target, clears Timeout and runs a first Update; later updates rewrite the
 * labels until the target is reached. Then the labels are blanked, Timeout blocks further updates,
 * and the callback runs.
 */
#include "framework/time_watch_settings.h"

#include <cmath>
#include <cstdint>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/settings.h"

namespace Game::Events {

namespace {
constexpr double kHour = 3600;
constexpr double kDay = 86400;

void Write(engine::Label* label, const std::string& text) {
  if (label && label->gameObject().activeInHierarchy()) label->SetText(text);
}
}  // namespace

std::string TimeWatchSettings::SpanText(double span, bool english, bool reverse) {
  const double size = std::abs(span);
  const double S = std::ceil(size);
  // Started hours count, so the day form begins just past 23 full hours: 82801 s gives H = 24 and
  // the English text "0d 23h".
  const double H = std::ceil(size / kHour);
  // The parts of a span, as its own format writes them: whole units, the fraction dropped.
  const auto whole = static_cast<std::int64_t>(size);
  const std::int64_t days = whole / 86400, hours = whole / 3600 % 24, minutes = whole / 60 % 60, seconds = whole % 60;
  if (english) {
    if (H > 23) return fmt::format("{}d {}h", days, hours);
    if (S <= kHour) return fmt::format("{}m {}s", minutes, seconds);
    return fmt::format("{}h {}m {}s", hours, minutes, seconds);
  }
  // Days round up here but are cut down in English: 90000 s gives 2 here and "1d 1h" there.
  if (H > 23) return fmt::format("{} روز", static_cast<std::int64_t>(std::ceil(size / kDay)));
  if (S <= kHour) return reverse ? fmt::format("{:02}:{:02}", seconds, minutes) : fmt::format("{:02}:{:02}", minutes, seconds);
  return reverse ? fmt::format("{:02}:{:02}:{:02}", seconds, minutes, hours)
                 : fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

void TimeWatchSettings::Setup(double Now) {
  if (Secends > 0) Date = Now + Secends + 1;
  Installed = true;
  Timeout = false;
  // Writes the labels at once; a date already reached fires the callback from inside Setup.
  Update(Now);
  spdlog::info("TimeWatch START BY {} In {}", Name, platform::FormatIsoUtc(static_cast<std::int64_t>(Date)));
}

void TimeWatchSettings::Update(double Now) {
  if (Timeout || !Installed) return;
  const double span = Now - Date;
  if (DateWrite) {
    PrintDate = SpanText(span, EnglishWriting, ReverseWriting);
    Write(DateWrite, PrintDate);
    for (engine::Label* duplicate : DateWriteDuplicate) Write(duplicate, PrintDate);
  }
  // Half a second ahead counts as reached; a half goes to the even neighbour.
  if (std::nearbyint(span) < 0) return;
  // Cleared directly, not through Write, so labels on inactive objects lose their old text too.
  if (DateWrite) DateWrite->SetText("");
  for (engine::Label* duplicate : DateWriteDuplicate)
    if (duplicate) duplicate->SetText("");
  // Set before the callback, so that a callback which calls Setup again keeps its new countdown.
  Timeout = true;
  spdlog::info("Timeout Name {}", Name);
  Callback.Invoke(Name);
}

}  // namespace Game::Events
