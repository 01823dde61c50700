#pragma once

// How often rewarded videos may play: per day, and with pauses between them. Its saved keys end
// with `Id`.
struct VideoLimit {
  int Id = 1;
  bool Active = false;
  int NumberOfVideoPlaysPerDay = 0;
  int NumberOfVideoPlaysPerTime = 0;  // after this many plays in a day every play starts the long pause
  int LongPauseBetweenAds = 0;        // seconds
  int PauseTimeBetweenAd = 0;         // seconds

  // The limit every new video controller carries.
  void SetAuto() {
    Id = 1;
    Active = true;
    NumberOfVideoPlaysPerDay = 10;
    NumberOfVideoPlaysPerTime = 3600;
    LongPauseBetweenAds = 0;
    PauseTimeBetweenAd = 0;
  }
};
