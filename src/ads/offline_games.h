#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/bitmap.h"

// One of the maker's games, as the built-in list holds it: every alternative of its pictures and
// texts. GetGame answers one with a single alternative of each.
struct GamesList {
  using Picture = std::shared_ptr<const engine::Bitmap>;

  std::string Name;
  std::vector<Picture> Icon;
  std::vector<Picture> Banner;  // may be empty
  std::vector<std::string> Title;
  std::vector<std::string> Description;
  std::vector<std::string> Buttons;
  std::string PackageName;  // Android
  std::string iOSPackageName;

  const std::string& GetPackage() const { return PackageName; }
};

// The maker's games built into the game (the asset kAsset and its pictures), for the native ad slots
// to show while there is no network.
class OfflineGames {
 public:
  static constexpr const char* kAsset = "OfflineGames";

  std::vector<GamesList> Games;     // the built-in list; read from kAsset by Setup when empty
  std::vector<GamesList> NewGames;  // the ones GetGame offers: never the running game itself
  int Id = -1;                      // the index in NewGames of the last game picked

  void Setup();
  // A game of NewGames at random, with one icon, banner (none when it has none), title, description and
  // button text drawn among its alternatives; none when NewGames is empty.
  std::optional<GamesList> GetGame();

  // The list of the asset; empty, with a log line, when it is missing or unreadable. A game without a
  // package id, an icon, a title, a description or a button text is left out.
  static std::vector<GamesList> Load();
};
