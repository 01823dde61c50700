#pragma once

// The player's challenge statistics, saved under "ch_tag". The re_ fields count the current day.
struct chtag {
  int id = 0;  // days on which a challenge was finished
  int day_score = 0;
  int score = 0;  // the sum of all improvements of a day's best
  int reward = 0;  // milestone coins won
  int win = 0;
  int re_win = 0;
  int lost = 0;
  int re_lost = 0;
  int special = 0;  // special words found
  int re_today = 0;  // entries
  int re_today_pay = 0;
  int re_today_free = 0;
  int re_coins = 0;  // paid entries in total
  int re_video = 0;  // entries through a video, in total

  // A new challenge day: the day's counts and best start again.
  void NewDay() { day_score = re_win = re_lost = re_today = re_today_pay = re_today_free = 0; }
};
