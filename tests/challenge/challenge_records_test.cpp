/*
 * Checks the rules behind the daily challenge without a screen: which level a date leads to, how
 * long a day record lasts, how it is saved and read back, and what points and special words pay.
 * Dates are fed in through a clock double, a server date or the record itself, and saves go to a
 * memory store. A record has two layers, its own fields and the working copy `mst`; play changes
 * the copy, and saving and loading move values between the two. Much of the state is static, so
 * the fixture sets it up and puts it back around each test.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/chstore.h"
#include "core/game_center.h"
#include "platform/doubles/memory_store.h"
#include "platform/engine/time.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "screen/game_manager.h"
#include "support/time_zone.h"

namespace {

// The text has to be a time the parser accepts, because the result is dereferenced without a
// check.
std::int64_t At(const char* iso) { return *platform::ParseTimeOption(iso); }

class ChallengeRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ServiceHub::Get() = {};
    // The hub holds plain pointers to this fixture's members, so TearDown clears it before they
    // are destroyed.
    platform::ServiceHub::Get().store = &store;
    platform::ServiceHub::Get().clock = &clock;
    GameCenter::other_language = true;
    GameCenter::new_chtag = {};
    ChallengeRecords::max_challenge_days = 270;
  }
  void TearDown() override {
    platform::ServiceHub::Get() = {};
    GameCenter::new_chtag = {};
    ChallengeRecords::max_challenge_days = 0;
    ChallengeRecords::reset_challenge = 0;
    // Once a server date has been heard, records go by it instead of the device clock. Leaving it
    // set would make later tests ignore the times they pass to `Now`.
    GameCenter::serverDateHeard.reset();
    GameCenter::global_date = GameCenter::kZeroDate;
    engine::Time::Reset();
  }
  void Now(const char* iso) { clock.Set(static_cast<double>(At(iso))); }

  // Calendar days depend on the local zone, so each test starts from UTC whatever the machine is
  // set to.
  niso_test::ScopedTimeZone zone{"UTC"};
  platform::MemoryStore store;
  platform::FixedClock clock{0};
};

// Day 1 is 11 March 2019 and a chapter has ten levels. For day 2846 over 270 days: 2845 days have
// passed, 2845 mod 270 = 145, and 145 is 14 full chapters and 5 levels, which gives chapter 15,
// level 6.
TEST_F(ChallengeRecordsTest, CalendarWalksEveryChallengeLevelAndStartsAgain) {
  struct Case {
    const char* created;
    int days;  // max_challenge_days
    int day, chapter, level;
  };
  const Case cases[] = {
      {"2019-03-11T00:00:00Z", 270, 1, 1, 1},   {"2019-03-11T23:59:59Z", 270, 1, 1, 1},
      {"2019-03-21T14:00:00Z", 270, 11, 2, 1},  {"2019-12-05T08:00:00Z", 270, 270, 27, 10},
      {"2019-12-06T08:00:00Z", 270, 271, 1, 1}, {"2019-04-10T12:00:00Z", 30, 31, 1, 1},
      {"2019-12-06T08:00:00Z", 0, 271, 28, 1},  // no calendar length: the days run on
      {"2026-12-24T03:00:00Z", 270, 2846, 15, 6},
  };
  for (const Case& c : cases) {
    ChallengeRecords::max_challenge_days = c.days;
    GameManager gm;
    // The day comes from the record's creation date, not from the clock, so these cases never call
    // `Now`.
    gm.challengeRecords.challengeStore.date = c.created;
    EXPECT_EQ(gm.challengeRecords.cht_getCurrentStoreDay(), c.day) << c.created;
    const engine::Vec2 level = gm.challengeRecords.cht_getCurrentLevel();
    EXPECT_EQ(level.x, c.chapter) << c.created << " over " << c.days;
    EXPECT_EQ(level.y, c.level) << c.created << " over " << c.days;
  }
}

// The calendar's days turn at the player's midnight, whatever the offset from UTC.
TEST_F(ChallengeRecordsTest, DaysTurnAtLocalMidnight) {
  struct Case {
    const char* zone;
    const char* moment;
    int day;
  };
  // Each pair around a boundary is a second apart in UTC. Tehran is 3:30 ahead, so its day turns
  // at 20:30 UTC. The New York moment is day 2846 when read in UTC but 2845 there.
  const Case cases[] = {
      {"UTC", "2019-03-11T23:59:59Z", 1},
      {"UTC", "2019-03-12T00:00:00Z", 2},
      {"Asia/Tehran", "2019-03-10T20:30:00Z", 1},  // 00:00 on 11 March there
      {"Asia/Tehran", "2019-03-11T20:29:59Z", 1},
      {"Asia/Tehran", "2019-03-11T20:30:00Z", 2},
      {"Asia/Tehran", "2026-12-23T21:00:00Z", 2846},  // 00:30 on the 24th there, still the 23rd in UTC
      {"America/New_York", "2026-12-24T03:00:00Z", 2845},  // 22:00 on the 23rd there
  };
  for (const Case& c : cases) {
    niso_test::ScopedTimeZone::Set(c.zone);
    EXPECT_EQ(ChallengeRecords::CalendarDay(At(c.moment)), c.day) << c.moment << " in " << c.zone;
  }
}

TEST_F(ChallengeRecordsTest, TargetDivisorHardensOncePastTheCalendar) {
  GameManager gm;
  gm.challengeRecords.challengeStore.date = "2019-03-11T00:00:00Z";
  // The divisor changes when the finished days exceed the 270 of the calendar, not when they equal
  // it. A smaller divisor means a higher target: 160 points give 90 at 1.65 but 110 at 1.45. The
  // closing 0 shows that the easier value comes back.
  for (const auto& [finishedDays, divisor] : {std::pair{270, 1.65f}, {271, 1.45f}, {0, 1.65f}}) {
    GameCenter::new_chtag.id = finishedDays;
    // Called for its side effect: working out the level also sets the static divisor.
    gm.challengeRecords.cht_getCurrentLevel();
    EXPECT_FLOAT_EQ(ChallengeRecords::reset_challenge, divisor) << finishedDays;
  }
}

TEST_F(ChallengeRecordsTest, RecordLivesADayFromItsCreation) {
  // Created ten minutes before midnight to tell the two rules apart. The record is still open at
  // 23:49 the next day, after 23 h 59 min, though the calendar has moved on; at 23:55 it is 24 h 5
  // min old and closed.
  Now("2019-03-20T23:50:00Z");
  chstore record = chstore::Created();
  GameManager gm;
  gm.challengeRecords.challengeStore = record;
  EXPECT_EQ(gm.challengeRecords.cht_getCurrentStoreDay(), 10);
  Now("2019-03-21T23:49:00Z");
  EXPECT_FALSE(record.GetCloseChallenge());
  Now("2019-03-21T23:55:00Z");
  EXPECT_TRUE(record.GetCloseChallenge());
  gm.challengeRecords.challengeStore = chstore::Created();
  EXPECT_EQ(gm.challengeRecords.cht_getCurrentStoreDay(), 11);

  // A date that cannot be read counts as expired. The last one has the right shape but an
  // impossible month, day and hour.
  for (const char* unreadable : {"", "yesterday", "2019-13-45T99:00:00Z"}) {
    record.date = unreadable;
    EXPECT_TRUE(record.GetCloseChallenge()) << '"' << unreadable << '"';
  }
}

TEST_F(ChallengeRecordsTest, RecordsGoByTheServersClockOnceOneAnswered) {
  Now("2036-12-24T03:00:00Z");  // the device ten years ahead
  // Puts the run's time at zero before the server date is heard, so the seconds set below measure
  // the record's age directly.
  engine::Time::Reset();
  GameCenter::HearServerDate(std::chrono::sys_seconds{std::chrono::seconds{At("2026-12-24T03:00:00Z")}});
  const chstore record = chstore::Created();
  EXPECT_EQ(record.date, "2026-12-24T03:00:00Z");
  EXPECT_FALSE(record.GetCloseChallenge()) << "the device clock's ten years do not count";

  // A later load that had no answer leaves the server's clock running on the run's own time.
  GameCenter::HearServerDate(GameCenter::kZeroDate);
  // A day is 86400 seconds, so these two values fall one second on either side of the record's
  // end.
  engine::Time::unscaledTime = 86399;
  EXPECT_FALSE(record.GetCloseChallenge());
  engine::Time::unscaledTime = 86401;
  EXPECT_TRUE(record.GetCloseChallenge());
}

TEST_F(ChallengeRecordsTest, SavedRecordKeepsTheWorkingCopyAndResetsItsShadow) {
  Now("2019-03-21T14:00:00Z");
  GameManager gm;
  gm.challengeRecords.challengeStore = chstore::Created();
  gm.challengeRecords.challengeStore.SetLevels(3, 7);
  // Sizes the flags in both layers to two, which makes index 1 valid further down.
  gm.challengeRecords.challengeStore.SpecialSetup(2);
  gm.challengeRecords.challengeStore.mst.points = 40;
  gm.challengeRecords.challengeStore.mst.max_points = 200;
  gm.challengeRecords.challengeStore.mst.specials[1] = true;
  // Writes the working copy's values as the record's stored fields, then resets the outer fields
  // in memory: id to -1, -1 and points to 0. The special flags survive that reset.
  gm.challengeRecords.SaveChallengeData();

  EXPECT_EQ(gm.challengeRecords.challengeStore.id, (engine::Vec2{-1, -1}));
  EXPECT_EQ(gm.challengeRecords.challengeStore.points, 0);
  EXPECT_EQ(gm.challengeRecords.challengeStore.max_points, 0);
  EXPECT_EQ(gm.challengeRecords.challengeStore.specials, (std::vector<bool>{false, true}));  // kept by the reset
  const nlohmann::json stored = nlohmann::json::parse(GameCenter::LoadGame("cht_name", ""));
  EXPECT_EQ(stored["id"], (nlohmann::json{{"x", 3.0}, {"y", 7.0}}));
  EXPECT_EQ(stored["points"], 40);
  EXPECT_EQ(stored["max_points"], 200);
  EXPECT_EQ(stored["date"], "2019-03-21T14:00:00Z");
  EXPECT_TRUE(stored.contains("mst"));

  // A second manager starts with nothing in memory, so whatever it holds after loading came from
  // the store.
  GameManager next;
  next.challengeRecords.LoadChallengeData();
  EXPECT_EQ(next.inPlay.chapterNumber, 3);
  EXPECT_EQ(next.inPlay.levelNumber, 7);
  const chstore_m& mst = next.challengeRecords.challengeStore.mst;
  EXPECT_EQ(mst.id, (engine::Vec2{3, 7}));
  EXPECT_EQ(mst.points, 40);
  EXPECT_EQ(mst.max_points, 200);
  EXPECT_EQ(mst.len, 2);
  EXPECT_EQ(mst.specials, (std::vector<bool>{false, true}));
  EXPECT_EQ(next.challengeRecords.challengeStore.id, (engine::Vec2{-1, -1}));
  EXPECT_EQ(next.challengeRecords.challengeStore.points, 0);
  EXPECT_EQ(next.challengeRecords.challengeStore.date, "2019-03-21T14:00:00Z");
  EXPECT_FALSE(next.challengeRecords.challengeStore.GetSpecials());
}

TEST_F(ChallengeRecordsTest, ReadingTakesTheStoredFieldsNeverTheStoredWorkingCopy) {
  // The two layers disagree on purpose: 5 points against 999. The working copy has to be rebuilt
  // from the outer fields, so the nested values must not show up.
  GameCenter::SaveGame("cht_name", R"({"id":{"x":2,"y":4},"points":5,"mst":{"id":{"x":9,"y":9},"points":999}})");
  GameManager gm;
  gm.challengeRecords.LoadChallengeData();
  EXPECT_EQ(gm.challengeRecords.challengeStore.mst.points, 5);
  EXPECT_EQ(gm.challengeRecords.challengeStore.mst.id, (engine::Vec2{2, 4}));

  // Not a record, or a number beyond any file: no challenge the content holds.
  for (const char* text : {"not json", R"({"id":"x"})", R"({"id":{"x":1e300,"y":-1e300}})"}) {
    GameCenter::SaveGame("cht_name", text);
    gm.challengeRecords.LoadChallengeData();
    EXPECT_TRUE(gm.inPlay.chapterNumber < 1 || gm.inPlay.chapterNumber > 1000 || gm.inPlay.levelNumber < 1) << text;
    EXPECT_TRUE(gm.challengeRecords.challengeStore.GetCloseChallenge()) << text;
  }
}

TEST_F(ChallengeRecordsTest, SpecialFlagsAreFoundWhenEveryShadowFlagIs) {
  chstore record;
  // With no flags there is nothing left to find, so an empty list counts as complete.
  EXPECT_TRUE(record.GetSpecials());  // no special words
  record.SpecialSetup(3);
  EXPECT_EQ(record.len, 3);
  EXPECT_EQ(record.mst.len, 3);
  EXPECT_EQ(record.mst.specials, (std::vector<bool>(3, false)));
  // Only the outer flags are set; those in `mst` stay false throughout, which shows that
  // `GetSpecials` reads the outer list.
  record.specials = {true, true, false};
  EXPECT_FALSE(record.GetSpecials());
  record.specials[2] = true;
  EXPECT_TRUE(record.GetSpecials());
}

TEST_F(ChallengeRecordsTest, MilestonesByPercentOfTheTarget) {
  struct Case {
    int points, target, percent, id, value, fullValue;
  };
  // Percentages are cut to whole numbers, so 39 of 200 is 19 and just misses the first milestone.
  // A zero target and negative points both give 0, and nothing caps the result at 100. `value` is
  // the milestone's own pay and `fullValue` the sum up to it: 15, 15 + 45 = 60, 60 + 90 = 150.
  const Case cases[] = {
      {0, 0, 0, -1, 0, 0},     {39, 200, 19, -1, 0, 0},  {40, 200, 20, 0, 15, 15}, {99, 200, 49, 0, 15, 15},
      {100, 200, 50, 1, 45, 60}, {199, 200, 99, 1, 45, 60}, {200, 200, 100, 2, 90, 150}, {500, 200, 250, 2, 90, 150},
      {-30, 200, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    const int percent = ChallengeRecords::ChallengePercent(c.points, c.target);
    EXPECT_EQ(percent, c.percent) << c.points << "/" << c.target;
    const scvalve milestone = ChallengeRecords::GetPointsScore(percent);
    EXPECT_EQ(milestone.id, c.id) << percent;
    EXPECT_EQ(milestone.value, c.value) << percent;
    EXPECT_EQ(milestone.full_value, c.fullValue) << percent;
  }
  // This index counts from 1 while milestone ids count from 0, so id 0 pays what index 1 does.
  // Anything outside 1 to 3 pays nothing.
  for (const auto& [index, coins] : {std::pair{0, 0}, {1, 15}, {2, 45}, {3, 90}, {4, 0}})
    EXPECT_EQ(ChallengeRecords::GetPointsCoin(index), coins) << index;
}

TEST_F(ChallengeRecordsTest, SpecialWordCoinsByLength) {
  // The position in the array is the word's length. Lengths below two and above eight pay nothing.
  const int coins[] = {0, 0, 5, 10, 20, 40, 80, 100, 150, 0};
  for (int length = 0; length < 10; ++length) EXPECT_EQ(GiftLetters::GetSpecialCoins(length), coins[length]) << length;
}

TEST_F(ChallengeRecordsTest, StatisticsRoundTripAndANewDayClearsOnlyTheDaysCounts) {
  GameCenter::new_chtag = {.id = 4, .day_score = 120, .score = 900, .reward = 150, .win = 3, .re_win = 1, .lost = 2,
                           .re_lost = 1, .special = 7, .re_today = 2, .re_today_pay = 1, .re_today_free = 1,
                           .re_coins = 6, .re_video = 1};
  GameCenter::SaveChallengeTags();
  // Emptied in memory first, so the values checked next can only have come from the store.
  GameCenter::new_chtag = {};
  GameCenter::LoadChallengeTags();
  chtag tag = GameCenter::new_chtag;
  EXPECT_EQ(tag.id, 4);
  EXPECT_EQ(tag.day_score, 120);
  EXPECT_EQ(tag.re_video, 1);
  EXPECT_EQ(tag.re_today_free, 1);

  // Works on a copy, so the shared statistics still hold a score of 900 when the unreadable save
  // is loaded at the end.
  tag.NewDay();
  for (const int today : {tag.day_score, tag.re_win, tag.re_lost, tag.re_today, tag.re_today_pay, tag.re_today_free})
    EXPECT_EQ(today, 0);
  for (const auto& [total, value] : {std::pair{tag.id, 4}, {tag.score, 900}, {tag.reward, 150}, {tag.win, 3},
                                    {tag.lost, 2}, {tag.special, 7}, {tag.re_coins, 6}, {tag.re_video, 1}})
    EXPECT_EQ(total, value);

  // Valid JSON, but a list and not an object. Loading must put empty statistics in place of the
  // 900 still in memory.
  GameCenter::SaveGame("ch_tag", "[1,2]");
  GameCenter::LoadChallengeTags();
  EXPECT_EQ(GameCenter::new_chtag.score, 0);
}

}  // namespace
