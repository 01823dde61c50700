/*
 * Draws many times from the two daily-bonus coin tables to pin their limits, and checks how saved
 * date texts are read back.
 */
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "rewards/daily_bonus.h"
#include "platform/engine/random.h"
#include "startup/get_com.h"

namespace {

struct Odds {
  const char* name;
  std::function<int()> draw;
  int least, most;
};

class ChestOdds : public ::testing::TestWithParam<Odds> {};

// Every amount a chest can pay stays within its table, and both ends of it are reached.
TEST_P(ChestOdds, PaysWithinItsTableAndReachesBothEnds) {
  // A fixed seed makes the draws repeat, so reaching both ends does not depend on luck from run to
  // run.
  engine::Random::Seed(11);
  // Both start outside the tables, so the first draw replaces them.
  int low = 1000, high = 0;
  for (int i = 0; i < 20000; ++i) {
    const int coins = GetParam().draw();
    low = std::min(low, coins);
    high = std::max(high, coins);
  }
  EXPECT_EQ(low, GetParam().least);
  EXPECT_EQ(high, GetParam().most);
}

INSTANTIATE_TEST_SUITE_P(BothTables, ChestOdds,
                         ::testing::Values(Odds{"first", [] { return DailyBonus::addRandomCoins(); }, 15, 99},
                                           Odds{"second", [] { return DailyBonus::GetRandomCoins(); }, 20, 99}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SavedDates, OneThatDoesNotReadIsTheEarliest) {
  // Unreadable text gives kZeroDate instead of failing; a date that reads is counted in seconds
  // since 1970.
  EXPECT_EQ(DailyBonus::StringToDateTime(""), get_com::kZeroDate);
  EXPECT_EQ(DailyBonus::StringToDateTime("not a date"), get_com::kZeroDate);
  EXPECT_EQ(DailyBonus::StringToDateTime("2030-03-11T23:00:00Z").time_since_epoch().count(), 1899500400);
}

}  // namespace
