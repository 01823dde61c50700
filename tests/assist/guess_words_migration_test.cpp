/*
 * Checks how MigrateGuessWords renames saved hint lists from keys that run chapter and level
 * together, such as gwn211, to keys that separate them, such as gwn2_11. Where the digits fit two
 * levels, the progress record decides, so a case saves its record and old keys before the call.
 * The tests then compare the whole set of gwn keys, which shows both what moved and what was left
 * behind.
 */
#include "assist/guess_words_migration.h"

#include <map>
#include <string>
#include <vector>

#include "core/game_center.h"
#include "level/level_screen_fixture.h"

namespace {

// 21 chapters of 11 levels: "gwn211" may be chapter 2 level 11 (running level 22) or chapter 21
// level 1 (221), "gwn111" chapter 1 level 11 or chapter 11 level 1.
class GuessWordsMigrationTest : public LevelScreenFixture {
 protected:
  void SetUp() override {
    LevelScreenFixture::SetUp();
    GameCenter::tryDecrypt = false;
    Content(std::vector<Chapter>(21, Chapter(11, Level{"سلامت", {"سال", "سلام", "سلامت"}})));
  }
  // Matches the prefix gwn, which old and new keys share, so an old key that should have gone
  // shows up as a difference too.
  std::map<std::string, std::string> Saved() {
    std::map<std::string, std::string> keys;
    for (const auto& [key, value] : store.Entries())
      if (key.rfind("gwn", 0) == 0) keys[key] = value;
    return keys;
  }
};

TEST_F(GuessWordsMigrationTest, EachOlderKeyMovesToTheOneLevelItNamesAndTheRestStay) {
  const struct {
    const char* name;
    ::store progress;
    std::map<std::string, std::string> before, after;
  } cases[] = {
      {"chapter 21 not reached: chapter 2 level 11",
       Record(3, 1, 3, 1, 23, 23),
       {{"gwn211", R"({"hw":[0,1]})"}, {"gwn11", R"({"hw":[2]})"}},
       {{"gwn2_11", R"({"hw":[0,1]})"}, {"gwn1_1", R"({"hw":[2]})"}}},
      {"both reached, chapter 21 level 1 played",
       Record(21, 1, 21, 1, 221, 221),
       {{"gwn211", R"({"hw":[0]})"}},
       {{"gwn21_1", R"({"hw":[0]})"}}},
      {"both reached, a replay of neither: chapter 11 level 1 is the frontier",
       Record(11, 1, 4, 2, 35, 111),
       {{"gwn111", R"({"hw":[1]})"}},
       {{"gwn11_1", R"({"hw":[1]})"}}},
      {"both reached, neither played last: left as it is",
       Record(21, 5, 4, 2, 35, 225),
       {{"gwn211", R"({"hw":[1]})"}},
       {{"gwn211", R"({"hw":[1]})"}}},
      {"rows saved under the new key too: the older ones first",
       Record(3, 1, 3, 1, 23, 23),
       {{"gwn211", R"({"hw":[0]})"}, {"gwn2_11", R"({"hw":[2]})"}},
       {{"gwn2_11", R"({"hw":[0,2]})"}}},
      {"no history in it: left as it is",
       Record(3, 1, 3, 1, 23, 23),
       {{"gwn211", "not json"}},
       {{"gwn211", "not json"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The store has to be empty first: a gwn2_11 left by the first case would be merged into, or
    // compared with, a later one.
    ClearStore();
    SaveRecord(c.progress);
    for (const auto& [key, value] : c.before) GameCenter::SaveGame(key, value);
    MigrateGuessWords();
    EXPECT_EQ(Saved(), c.after);
    // Running it again must neither repeat a merge, which would turn [0,2] into a longer list, nor
    // settle a key that was left as ambiguous.
    MigrateGuessWords();
    EXPECT_EQ(Saved(), c.after) << "a second start moves nothing";
  }
}

TEST_F(GuessWordsMigrationTest, TheOtherContentModeKeepsTheKeysForThePersianOne) {
  SaveRecord(Record(3, 1, 3, 1, 23, 23));
  store.SetString("gwn211", R"({"hw":[0]})");
  // The record and key would otherwise move to gwn2_11, as chapter 21 is not reached, so the flag
  // alone holds them back. It is static and is set back before the check.
  GameCenter::other_language = false;
  MigrateGuessWords();
  GameCenter::other_language = true;
  EXPECT_EQ(Saved(), (std::map<std::string, std::string>{{"gwn211", R"({"hw":[0]})"}}));
}

}  // namespace
