#pragma once

#include <string>
#include <vector>

namespace platform {
class BuildSettings;
}

// The rewarded-video zone (or placement) of one market's build.
struct ZoneAdSettings {
  std::string Zone;
  int Market = 0;
};

// One ad network's ids and times.
struct AppSettings {
  std::string AdsKey;
  std::vector<ZoneAdSettings> VideoZones;
  std::string InterstitialPageZone;
  std::string InterstitialPauseZone;
  int InterstitialPauseTime = 0;  // seconds in the background before a return shows an interstitial
  int NativeRequestTime = 0;      // seconds a native card stays before it refreshes
};

struct AdsSettings {
  bool Debug = false;
  bool VideoRewardingSupport = false;
  bool InterstitialSupport = false;
  bool NativeSupport = false;
  bool OfflineMode = false;  // the master switch: off, no ad of any kind is offered
};

// The ad settings of the build, from the "ads" object of the build settings (settings/ads.json).
struct AdsData {
  static constexpr const char* kKey = "ads";

  AppSettings Primary;
  AppSettings Secondary;
  AdsSettings Settings;

  // A missing or bad value keeps its default, with a log line; times are held within a day.
  static AdsData From(const platform::BuildSettings& settings);
};
