#include "core/legacy_level_key.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Level = LegacyLevelKey::Level;

// Chapters of 15 levels: "211" is chapter 2 level 11 (running level 26) or chapter 21 level 1 (301).
TEST(LegacyLevelKey, AKeyBelongsToTheOneLevelReachedThatItSpells) {
  const std::vector<int> counts(25, 15);
  const auto at = [](int ch, int lv, int lastCh, int lastLv, int lalv) {
    return store{.lastCh = lastCh, .lastLv = lastLv, .curCh = ch, .curLv = lv, .allLv = 0, .lalv = lalv};
  };
  const struct {
    const char* digits;
    store progress;
    std::optional<Level> owner;
  } cases[] = {
      {"11", at(1, 1, 1, 1, 1), Level{1, 1}},
      {"211", at(3, 1, 3, 1, 31), Level{2, 11}},       // chapter 21 is not reached yet
      {"211", at(21, 1, 21, 1, 301), Level{21, 1}},    // both reached: the level played
      {"211", at(2, 11, 21, 1, 301), Level{2, 11}},    // a replay of chapter 2 level 11
      {"211", at(5, 3, 21, 1, 301), Level{21, 1}},     // a replay elsewhere: the frontier
      {"211", at(5, 3, 22, 4, 319), std::nullopt},     // neither: whose it is cannot be told
      {"110", at(11, 1, 11, 1, 151), Level{1, 10}},    // "11" + "0" is no level
      {"116", at(11, 6, 11, 6, 156), Level{11, 6}},    // chapter 1 has no level 16
      {"1015", at(10, 15, 10, 15, 150), Level{10, 15}},
      {"211", at(3, 1, 3, 1, 1), Level{2, 11}},          // no highest level saved: the frontier's
      {"211", at(21, 1, 21, 1, 1), Level{21, 1}},
      {"261", at(25, 15, 25, 15, 375), std::nullopt},  // no chapter 26, and chapter 2 has no level 61
      {"1", at(1, 1, 1, 1, 1), std::nullopt},
      {"", at(1, 1, 1, 1, 1), std::nullopt},
      {"1-1", at(1, 1, 1, 1, 1), std::nullopt},
      {"-11", at(1, 1, 1, 1, 1), std::nullopt},
      {"99999999999999999999", at(1, 1, 1, 1, 1), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.digits + "\" at chapter " + std::to_string(c.progress.curCh) + " level " +
                 std::to_string(c.progress.curLv));
    const std::optional<Level> owner = LegacyLevelKey::Owner(c.digits, counts, c.progress);
    ASSERT_EQ(owner.has_value(), c.owner.has_value());
    if (owner) {
      EXPECT_EQ(*owner, *c.owner) << owner->chapter << "/" << owner->level;
    }
  }
}

}  // namespace
