#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/routine.h"

// The scheduling front end: three schedulers in turn, the first that takes the notification wins.
class GameNotifications {
 public:
  // Registers the channel and the received hook (the name is not used by the platform).
  static engine::Routine Init(std::string_view channelName);
  // Replaces any pending notification with this id, on every scheduler, by one due `seconds` from now.
  // False when no scheduler took it (the reminder is lost; every failure is logged).
  static bool Send(int id, const std::string& title, const std::string& text, std::int64_t seconds);
};
