#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/lan_detail.h"
#include "platform/engine/routine.h"

namespace GameServer {

// The content mode of the iPhone market: a language record on the maker's hosts, optionally narrowed
// to the countries it lists (a remembered code or a geolocation service). The Android markets decide
// at boot and never run this.
class Language {
 public:
  // Fetching the record failed on every host.
  static inline bool networdError = false;
  // The decision is finished (failed or not); the remote configuration waits for it.
  static inline bool networdConnected = false;
  // The country step is finished.
  static inline bool divLoc = false;
  // The record of the last decision, after the version rule.
  static inline lan_detail record;

  static engine::Routine SetupLanguage();
  static engine::Routine DeviceLocation(std::string locate, bool location_store, bool other_connection);

  // A country code as the game accepts it from outside: two ASCII letters, upper-cased; none otherwise.
  static std::optional<std::string> CountryCode(std::string_view text);
  // Whether the comma-separated list names the code (case does not matter).
  static bool Lists(std::string_view locate, std::string_view code);
};

}  // namespace GameServer
