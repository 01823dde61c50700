// Laying out the longest text each place on screen takes from outside, in that place's box and font,
// against one frame's budget (1/60 s). The text is one unbroken word, the slowest case: the line
// breaker then tries every character. The benchmark after them shows how the cost grows with length.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <string>

#include "core/text_limits.h"
#include "platform/engine/text_layout.h"
#include "platform/sim/desktop_notifications.h"

namespace {

using namespace engine;

constexpr double kFrameSeconds = 1.0 / 60;

// Persian letters of two bytes up to `bytes`, without a space unless `spaced`.
std::string Letters(std::size_t bytes, bool spaced = false) {
  const std::string word = spaced ? "کتاب‌ها " : "کتاب";
  std::string text;
  while (text.size() + word.size() <= bytes) text += word;
  while (text.size() + 2 <= bytes) text += "ب";
  return text;
}

struct Place {
  std::size_t limit;
  Vec2 box;
  float fontSize;
  bool bold;
};

// The box and font of each place, as its view builds it.
void BM_LongestAllowedText(benchmark::State& state, Place place) {
  const std::string text = Letters(place.limit);
  TextStyle style;
  style.size = place.fontSize;
  style.bold = place.bold;
  // Two texts in turn, so that each iteration lays out afresh.
  const std::string texts[2] = {text, text.substr(2)};
  Bitmap target;
  TextLayout layout;
  std::size_t turn = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    layout.Set(texts[turn++ % 2], style, place.box);
    benchmark::DoNotOptimize(layout.Render(target));
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  // The part of a frame one layout takes: under 1 fits.
  state.counters["of_a_frame"] = spent.count() / static_cast<double>(state.iterations()) / kFrameSeconds;
}
BENCHMARK_CAPTURE(BM_LongestAllowedText, dialog_title, Place{TextLimits::kDialogTitle, {420, 80}, 38, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongestAllowedText, dialog_heading, Place{TextLimits::kDialogHeading, {540, 60}, 36, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongestAllowedText, dialog_text, Place{TextLimits::kDialogText, {540, 120}, 30, false})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongestAllowedText, dialog_button, Place{TextLimits::kDialogButton, {240, 92}, 34, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongestAllowedText, game_name, Place{TextLimits::kGameName, {380, 56}, 34, true})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongestAllowedText, game_description, Place{TextLimits::kGameDescription, {380, 36}, 22, false})->Unit(benchmark::kMillisecond);
// The toast a reminder becomes without a desktop notifier: its title and text on one label.
BENCHMARK_CAPTURE(BM_LongestAllowedText, reminder_toast,
                  Place{platform::DesktopNotifications::kMaxTitleBytes + platform::DesktopNotifications::kMaxTextBytes,
                        {580, 80}, 30, false})
    ->Unit(benchmark::kMillisecond);

// The cost by length, unbroken (0) and in words (1): the first grows with the square of the length.
void BM_LayoutByLength(benchmark::State& state) {
  const std::string text = Letters(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
  TextStyle style;
  style.size = 30;
  const std::string texts[2] = {text, text.substr(2)};
  Bitmap target;
  TextLayout layout;
  std::size_t turn = 0;
  for (auto _ : state) {
    layout.Set(texts[turn++ % 2], style, {540, 120});
    benchmark::DoNotOptimize(layout.Render(target));
  }
}
BENCHMARK(BM_LayoutByLength)->ArgsProduct({{1000, 2000, 4000, 16000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
