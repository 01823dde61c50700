/*
 * Checks which writes GameCenter lets through to the hub's store. In the non-Persian mode SaveGame
 * drops keys outside a small set, for text and int values alike, while LoadGame and DeleteKey
 * still work on a key it would not save. With no store in the hub, a save has no effect and a load
 * gives the caller's default.
 */
#include "core/game_center.h"

#include <gtest/gtest.h>

#include "platform/doubles/memory_store.h"
#include "platform/service_hub.h"

namespace {

class GameCenterTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ServiceHub::Get().store = &store; }
  void TearDown() override { platform::ServiceHub::Get() = {}; }
  platform::MemoryStore store;
};

TEST_F(GameCenterTest, SaveFilterKeepsOnlyProgressAndCoinsOutsideThePersianMode) {
  struct Case {
    bool persian;
    const char* key;
    bool kept;
  };
  // The whole key has to match: gogc_e is kept but gogc is not, and gjs_e2 gains nothing by
  // starting with gjs_e.
  for (const Case c : {Case{true, "hwc", true}, Case{true, "gjs_e", true}, Case{false, "hwc", false},
                       Case{false, "gjs_e", true}, Case{false, "gogc_e", true}, Case{false, "gogc", false},
                       Case{false, "gjs_e2", false}}) {
    // Removed before each save, or a key left by the previous one would pass for a new write.
    store.DeleteKey(c.key);
    GameCenter::other_language = c.persian;
    GameCenter::SaveGame(c.key, "v");
    EXPECT_EQ(store.HasKey(c.key), c.kept) << c.key << " persian=" << c.persian;
    store.DeleteKey(c.key);
    GameCenter::SaveGame(c.key, 7);
    EXPECT_EQ(store.HasKey(c.key), c.kept) << c.key << " (int) persian=" << c.persian;
  }
}

TEST_F(GameCenterTest, ReadsAndDeletesAreNeverFiltered) {
  GameCenter::other_language = false;
  store.SetString("hwc", "x");
  store.SetInt("n", 5);
  EXPECT_EQ(GameCenter::LoadGame("hwc", std::string_view("d")), "x");
  EXPECT_EQ(GameCenter::LoadGame("n", 0), 5);
  EXPECT_EQ(GameCenter::LoadGame("missing", 9), 9);
  GameCenter::DeleteKey("hwc");
  EXPECT_FALSE(store.HasKey("hwc"));
}

TEST(GameCenterWithoutStore, DropsWritesAndReturnsDefaults) {
  platform::ServiceHub::Get() = {};
  GameCenter::other_language = true;
  GameCenter::SaveGame("k", 1);
  EXPECT_EQ(GameCenter::LoadGame("k", 3), 3);
}

}  // namespace
