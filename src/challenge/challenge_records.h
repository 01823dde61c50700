#pragma once

#include <chrono>
#include <cstdint>

#include "challenge/scvalve.h"
#include "core/chstore.h"
#include "platform/engine/math.h"

struct LevelInPlay;

// The daily challenge's records and calendar: the day's record ("cht_name"), which challenge a
// calendar day plays and what a score earns (the statistics are GameCenter::new_chtag). It needs the
// level in play, which a record read makes its challenge.
class ChallengeRecords {
 public:
  explicit ChallengeRecords(LevelInPlay& inPlay);

  // Day 1 of the calendar, from 00:00 on the local wall clock.
  static constexpr std::chrono::sys_days fixed_date{std::chrono::year{2019} / std::chrono::March / 11};
  // The calendar's length in challenge levels; the level screen's start on the menu sets it.
  static inline int max_challenge_days = 0;
  // The target's divisor: easier (1.65) until the player has finished more days than the calendar has.
  static inline float reset_challenge = 0;
  // The challenge tutorial: -1 none, 2 never prepared, 3 panel due, 4 panel shown, 5 entry confirmed.
  static inline int cht_taturial_step = -1;
  // The day's challenge record; read and change its working copy `mst`.
  chstore challengeStore;

  // The calendar day of a moment; day 1 is fixed_date.
  static int CalendarDay(std::int64_t unixSeconds);
  // The challenge file (x) and level (y) of a calendar day, walking max_challenge_days round.
  static engine::Vec2 CalendarLevel(int day);
  // The calendar day of the day record (of now, when its date does not read).
  int cht_getCurrentStoreDay() const;
  // The day record's calendar challenge; also recomputes reset_challenge.
  engine::Vec2 cht_getCurrentLevel() const;
  // Reads "cht_name" into challengeStore and plays its challenge.
  void LoadChallengeData();
  void SaveChallengeData();
  // The milestone reached at this percentage of the target.
  static scvalve GetPointsScore(int percent);
  // The coins of milestone 1, 2 or 3; 0 for any other.
  static int GetPointsCoin(int index);
  // The whole percentage of the target a score reaches; 0 for a target of 0 or less.
  static int ChallengePercent(int points, int target);

 private:
  LevelInPlay& inPlay_;
};
