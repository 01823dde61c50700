#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Label;
}

// A countdown read once a frame by its owner: it writes the time left into a label, can be held,
// resumed and lengthened, and reports when it has run out. It has no clock of its own; it moves
// only through its owner's readings of the engine's frame clocks.
class chtime {
 public:
  static constexpr const char* kShortFormat = "{1:02}:{2:02}";
  static constexpr const char* kLongFormat = "{0:02}:{1:02}:{2:02}";

  // Runs from now; `rTime` measures on the unscaled clock, else on the game's scaled clock. Any length
  // up to centuries keeps its seconds (an offer that ends in decades).
  chtime(std::int64_t seconds, bool rTime);

  bool timeout = false;
  bool pause = false;
  // The numeric format, fixed at the start: hours, minutes and seconds for more than an hour, else
  // minutes and seconds, where the minutes count whatever the span holds ("60:00", or "62:00" after
  // AddTimer) so that no hour is dropped.
  std::string bigTime;
  bool realtime = false;
  std::int64_t max_time = 0;
  double current_time = 0;
  int add_time = 0;
  std::string date_str;
  long long date_span = 0;  // seconds
  double pause_counter = 0;

  // The seconds left. While held, each reading moves the start forward so the time left stays.
  double get_remaining();
  // Writes the time left (numeric "01:30" or in words) into `text_time`; sets timeout when none is
  // left, after which the label keeps its last text.
  void TextUpdate(engine::Label* text_time, bool byWord);
  void PauseTimer(bool p_timer);
  void AddTimer(int second);

 private:
  double Now() const;
};
