#pragma once

#include <string>
#include <string_view>

// The saved-state hub: every write of the game's own state goes through the save filter here.
class GameCenter {
 public:
  // True in the Persian mode (the full game); the non-Persian mode keeps only progress and coins.
  static inline bool other_language = false;

  static void SaveGame(std::string_view key, int value);
  static void SaveGame(std::string_view key, std::string_view value);
  static int LoadGame(std::string_view key, int defaultValue);
  static std::string LoadGame(std::string_view key, std::string_view defaultValue);
  static void DeleteKey(std::string_view key);

  // Whether the save filter lets a write under this key through in the current mode.
  static bool SaveAllowed(std::string_view key);
};
