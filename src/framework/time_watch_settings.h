#pragma once

#include <string>
#include <vector>

#include "framework/event_list.h"

namespace engine {
class Label;
}

namespace Game::Events {

// One countdown of a TimeWatch: to a date, or Secends from its setup. Times are the game's clock
// in seconds (GameCenter::NowSeconds).
struct TimeWatchSettings {
  std::string Name;
  double Secends = 0;
  // "1h 30m 0s" instead of "01:30:00".
  bool EnglishWriting = false;
  // Seconds first: "00:30:01".
  bool ReverseWriting = false;
  engine::Label* DateWrite = nullptr;
  std::vector<engine::Label*> DateWriteDuplicate;
  std::string PrintDate;
  double Date = 0;
  bool Installed = false;
  bool Timeout = false;
  EventList Callback;

  void Setup(double Now);
  void Update(double Now);
  // The text of the span from `target` to `now` (negative while the target lies ahead).
  static std::string SpanText(double span, bool english, bool reverse);
};

}  // namespace Game::Events
