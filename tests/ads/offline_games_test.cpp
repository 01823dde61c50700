// The built-in list of the maker's games, as the native ad slots draw from it without a network.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <unistd.h>

#include "ads/offline_games.h"
#include "platform/doubles/fake_device.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

namespace {

namespace fs = std::filesystem;

// Runs the list without an ad manager: the fake device supplies the package name of the running
// game, and the resources root decides which list is read. Both are reached through global state,
// so the fixture sets them up and puts them back.
class OfflineGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ServiceHub::Get() = {};
    platform::ServiceHub::Get().device = &device;
    savedRoot = engine::Resources::Root();
    engine::Resources::SetRoot(platform::RunOptions().assetsDir);
    // A fixed seed makes the draws the same on each run, so a test over many draws cannot pass one
    // time and fail the next.
    engine::Random::Seed(11);
  }
  // The hub holds a plain pointer to the device member, which dies with the fixture, so it is
  // emptied here.
  void TearDown() override {
    engine::Resources::SetRoot(savedRoot);
    platform::ServiceHub::Get() = {};
  }

  platform::FakeDevice device;
  fs::path savedRoot;
};

TEST_F(OfflineGamesTest, TheBuiltInListHoldsTheMakersGamesWithTheirPictures) {
  const std::vector<GamesList> games = OfflineGames::Load();
  // Stops the test on a short list; over an empty one the loop below would pass without checking
  // anything.
  ASSERT_GE(games.size(), 3u);
  std::set<std::string> packages;
  for (const GamesList& game : games) {
    SCOPED_TRACE(game.Name);
    // insert reports false in second when the package is already in the set.
    EXPECT_TRUE(packages.insert(game.PackageName).second) << "listed twice";
    EXPECT_FALSE(game.Title.empty());
    EXPECT_FALSE(game.Description.empty());
    EXPECT_FALSE(game.Buttons.empty());
    ASSERT_FALSE(game.Icon.empty());
    // A missing picture would load as the small checkerboard.
    for (const auto& icon : game.Icon) EXPECT_GT(icon->width(), engine::Resources::kFallbackImageSize);
    // Banners are optional, so a game without one passes here, unlike the icon required above.
    for (const auto& picture : game.Banner) EXPECT_GT(picture->width(), picture->height());
  }
  EXPECT_TRUE(packages.count(device.packageName)) << "the list is shared by the maker's games, this one included";
}

TEST_F(OfflineGamesTest, NeverOffersTheRunningGame) {
  OfflineGames offline;
  offline.Setup();
  ASSERT_FALSE(offline.NewGames.empty());
  std::map<std::string, int> offered;
  for (int draw = 0; draw < 200; ++draw) {
    const std::optional<GamesList> game = offline.GetGame();
    ASSERT_TRUE(game);
    ++offered[game->GetPackage()];
    // Id is an index into NewGames, the list without the running game, and not into Games.
    EXPECT_EQ(offline.NewGames[static_cast<std::size_t>(offline.Id)].PackageName, game->PackageName);
    // One of each alternative, and a banner only for a game that has one.
    EXPECT_EQ(game->Icon.size(), 1u);
    EXPECT_EQ(game->Title.size(), 1u);
    EXPECT_EQ(game->Description.size(), 1u);
    EXPECT_EQ(game->Buttons.size(), 1u);
    // The listed game may carry several texts and pictures, while the drawn one is cut down to one
    // of each.
    const GamesList& listed = offline.NewGames[static_cast<std::size_t>(offline.Id)];
    EXPECT_EQ(game->Banner.size(), listed.Banner.empty() ? 0u : 1u);
  }
  EXPECT_EQ(offered.count(device.packageName), 0u);
  EXPECT_EQ(offered.size(), offline.NewGames.size()) << "every other game comes up";
}

TEST_F(OfflineGamesTest, OffersNothingWhenOnlyTheRunningGameIsListed) {
  OfflineGames offline;
  GamesList own;
  own.PackageName = device.packageName;
  own.Title = own.Description = own.Buttons = {"نیسو"};
  // Setup filters what Games holds, so this one entry stands in for the built-in list and nothing
  // is left to offer.
  offline.Games = {own};
  offline.Setup();
  EXPECT_TRUE(offline.NewGames.empty());
  EXPECT_FALSE(offline.GetGame());
}

TEST_F(OfflineGamesTest, AListThatDoesNotReadIsEmpty) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("niso-offline-" + std::to_string(::getpid()));
  fs::create_directories(root);
  engine::Resources::SetRoot(root);
  struct Case {
    const char* name;
    const char* text;  // null: no asset
    std::size_t games;
  };
  // The list name is case-sensitive, so "games" counts as no list. The last two texts are
  // well-formed JSON, but their game lacks texts or an icon and is dropped.
  const Case cases[] = {
      {"no asset", nullptr, 0},
      {"no JSON", "{\"Games\": [", 0},
      {"no list", "{\"games\": []}", 0},
      {"a list of the wrong shape", "{\"Games\": [{\"Title\": 5}]}", 0},
      {"a game without texts", "{\"Games\": [{\"PackageName\": \"com.nodo3.pelko\", \"Icon\": [\"x\"]}]}", 0},
      {"a game without an icon",
       "{\"Games\": [{\"PackageName\": \"com.nodo3.pelko\", \"Title\": [\"a\"], \"Description\": [\"b\"], "
       "\"Buttons\": [\"c\"]}]}",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the file of the case before; removing one that does not exist is no error, so the
    // first pass is fine.
    fs::remove(root / "OfflineGames.json");
    // The stream is a temporary and closes at the end of this statement, so the text is written
    // out before Load reads it.
    if (c.text) std::ofstream(root / "OfflineGames.json") << c.text;
    EXPECT_EQ(OfflineGames::Load().size(), c.games);
  }
  // The root still points at the folder with the last case's file, so Setup finds no game.
  OfflineGames offline;
  offline.Setup();
  EXPECT_FALSE(offline.GetGame());
  fs::remove_all(root);
}

}  // namespace
