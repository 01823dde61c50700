/*
 * Derives a countdown from a start time, a length and a frame clock, and formats it for a label.
 * TextUpdate is the regular entry: it reads get_remaining, adds the extra seconds and latches
 * timeout once nothing is left. A pause works by shifting the start, so max_time stays as it was
 * given.
 */
#include "core/chtime.h"

#include <cmath>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/screen_text.h"
#include "platform/engine/label.h"
#include "platform/engine/time.h"

namespace {
constexpr int kHour = 3600;
}  // namespace

chtime::chtime(std::int64_t seconds, bool rTime)
    : bigTime(seconds > kHour ? kLongFormat : kShortFormat), realtime(rTime), max_time(seconds) {
  current_time = Now();
}

double chtime::Now() const { return realtime ? engine::Time::unscaledTime : engine::Time::time; }

double chtime::get_remaining() {
  const double result = current_time - Now() + static_cast<double>(max_time);
  // Held at 40 and read a second later, result is 39, so the start moves forward by 1 and the next
  // reading measures from 40 again.
  if (pause)
    current_time += pause_counter - result;
  else
    pause_counter = result;
  return result;
}

void chtime::TextUpdate(engine::Label* text_time, bool byWord) {
  if (timeout) return;
  // The fraction is cut off, so 0.9 seconds left already counts as 0 and ends the countdown unless
  // add_time adds to it.
  const long long a = add_time + static_cast<long long>(std::trunc(get_remaining()));
  date_span = a;
  const long long hours = a / kHour;
  const long long minutes = a % kHour / 60;
  const long long seconds = a % 60;
  if (!byWord) {
    const bool withHours = bigTime == kLongFormat;
    date_str = fmt::format(fmt::runtime(bigTime), hours, withHours ? minutes : a / 60, seconds);
  } else if (hours <= 0) {
    date_str = minutes <= 0 ? ScreenText::Format("{} ثانیه", seconds)
                            : ScreenText::Format("{} دقیقه و {} ثانیه", minutes, seconds);
  } else {
    date_str = ScreenText::Format("{} ساعت و {} دقیقه و {} ثانیه", hours, minutes, seconds);
  }
  if (a <= 0) {
    date_str = byWord ? ScreenText::Of("فرصت تمام شد!") : "00:00";
    timeout = true;
  }
  if (text_time) text_time->SetText(date_str);
}

void chtime::PauseTimer(bool p_timer) {
  spdlog::info("Pause = {}", p_timer);
  // A repeated hold keeps the value first held.
  if (p_timer && !pause) {
    // Hold what is left now, also when nothing has read the countdown since it started or resumed.
    pause_counter = current_time - Now() + static_cast<double>(max_time);
  }
  pause = p_timer;
  if (!p_timer) pause_counter = 0;
}

void chtime::AddTimer(int second) { add_time += second; }
