// What every target needs: the game's log lines off, so that a million inputs do not print a million
// refusals.
#pragma once

#include <spdlog/spdlog.h>

inline void QuietLog() { spdlog::set_level(spdlog::level::off); }
