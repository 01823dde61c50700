/*
 * Reads the built-in list of games from an asset and draws one at random to promote. Load turns
 * the asset's JSON into games, Setup keeps those that are not the running game, and GetGame picks
 * from what Setup kept. Setup has to run first: until then NewGames is empty and GetGame answers
 * none.
 */
#include "ads/offline_games.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "platform/device.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/outside_json.h"
#include "platform/service_hub.h"

namespace {

// A game of the asset: its pictures by their names under images/.
struct GameEntry {
  std::string Name;
  std::vector<std::string> Icon;
  std::vector<std::string> Banner;
  std::vector<std::string> Title;
  std::vector<std::string> Description;
  std::vector<std::string> Buttons;
  std::string PackageName;
  std::string iOSPackageName;
};
// A key absent from the JSON leaves its field empty instead of throwing, so an incomplete entry
// reaches the check in Load and is dropped alone.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GameEntry, Name, Icon, Banner, Title, Description, Buttons,
                                                PackageName, iOSPackageName)

std::vector<GamesList::Picture> Pictures(const std::vector<std::string>& names) {
  std::vector<GamesList::Picture> pictures;
  for (const std::string& name : names) pictures.push_back(engine::Resources::Image(name));
  return pictures;
}

// Answers a list of one item, or an empty one for an empty input, so that the drawn game keeps the
// type of the full one.
template <typename T>
std::vector<T> OneOf(const std::vector<T>& items) {
  if (items.empty()) return {};
  return {items[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(items.size())))]};
}

}  // namespace

std::vector<GamesList> OfflineGames::Load() {
  const std::optional<std::string> text = GameCenter::GetRoots(kAsset);
  if (!text) {
    spdlog::error("[Offline games] the built-in list is missing");
    return {};
  }
  std::vector<GameEntry> entries;
  try {
    // A missing "Games" key or a field of the wrong type throws here, which costs the whole list
    // and not just one entry.
    entries = platform::ParseOutsideJson(*text).at("Games").get<std::vector<GameEntry>>();
  } catch (const nlohmann::json::exception& e) {
    spdlog::error("[Offline games] the built-in list does not read: {}", e.what());
    return {};
  }
  std::vector<GamesList> games;
  for (const GameEntry& entry : entries) {
    // Banner and iOSPackageName are not required: an entry without them stays.
    if (entry.PackageName.empty() || entry.Icon.empty() || entry.Title.empty() || entry.Description.empty() ||
        entry.Buttons.empty()) {
      spdlog::error("[Offline games] '{}' lacks a package id, an icon or a text: left out", entry.Name);
      continue;
    }
    games.push_back({entry.Name, Pictures(entry.Icon), Pictures(entry.Banner), entry.Title, entry.Description,
                     entry.Buttons, entry.PackageName, entry.iOSPackageName});
  }
  return games;
}

void OfflineGames::Setup() {
  if (Games.empty()) Games = Load();
  platform::Device* device = platform::ServiceHub::Get().device;
  // Without a device the name is empty, which matches no game from Load, so none is filtered out.
  const std::string own = device ? device->PackageName() : std::string();
  NewGames.clear();
  std::copy_if(Games.begin(), Games.end(), std::back_inserter(NewGames),
               [&own](const GamesList& game) { return game.PackageName != own; });
  // The old index pointed into the list that was just rebuilt.
  Id = -1;
}

std::optional<GamesList> OfflineGames::GetGame() {
  if (NewGames.empty()) return std::nullopt;
  Id = engine::Random::Range(0, static_cast<int>(NewGames.size()));
  const GamesList& game = NewGames[static_cast<std::size_t>(Id)];
  return GamesList{game.Name,        OneOf(game.Icon),    OneOf(game.Banner),    OneOf(game.Title),
                   OneOf(game.Description), OneOf(game.Buttons), game.PackageName, game.iOSPackageName};
}
