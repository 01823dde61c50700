#pragma once

#include <optional>

#include "core/store_t.h"

// What the remote configuration (Services) sets for the level screens to play by, kept across
// scenes: the level code reads it, the configuration's loads write it.
struct RemoteSettings {
  // Running level from which the video tutorial may appear.
  static inline int videoProcessLevel = 9;
  // The most gift letters a level offers, the free challenge entry and the challenge invitation at
  // start (cleared by the challenge menu once shown).
  static inline int max_hints_video = 3;
  static inline bool free_replay = false;
  static inline bool displayChallengeStartup = false;
  // The hint discount offer in force, if any, saved under "offst".
  static inline std::optional<storeT> offer_store;
  // The offer's countdown is shown.
  static inline bool hint_show_timer = false;
};
