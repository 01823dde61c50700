/*
 * Builds the ad settings from a default record, overwriting a field where the JSON holds a value
 * of the right type. From finds the "ads" object, gives each network's part to ReadApp and reads
 * the shared switches itself. An absent key is passed over silently, so a short settings file is
 * valid and leaves the rest at its defaults.
 */
#include "ads/ads_data.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/settings.h"

namespace {

constexpr int kMaxSeconds = 24 * 60 * 60;
constexpr int kMaxMarket = 3;

using Json = nlohmann::json;

void Read(const Json& object, const char* key, std::string& out) {
  if (!object.contains(key)) return;
  if (object[key].is_string())
    out = object[key].get<std::string>();
  else
    spdlog::error("[Ads] settings: \"{}\" is not a text; it stays \"{}\"", key, out);
}

void Read(const Json& object, const char* key, bool& out) {
  if (!object.contains(key)) return;
  if (object[key].is_boolean())
    out = object[key].get<bool>();
  else
    spdlog::error("[Ads] settings: \"{}\" is not true or false; it stays {}", key, out);
}

void Read(const Json& object, const char* key, int& out, int max) {
  if (!object.contains(key)) return;
  // The number is read as 64 bits and clamped before the cast to int: with a max of 86400,
  // 5000000000 becomes 86400 and -5 becomes 0.
  if (object[key].is_number_integer())
    out = static_cast<int>(std::clamp<std::int64_t>(object[key].get<std::int64_t>(), 0, max));
  else
    spdlog::error("[Ads] settings: \"{}\" is not a whole number; it stays {}", key, out);
}

AppSettings ReadApp(const Json& object) {
  AppSettings app;
  if (!object.is_object()) {
    spdlog::error("[Ads] settings: a network's settings are not an object; its ads stay off");
    return app;
  }
  Read(object, "AdsKey", app.AdsKey);
  Read(object, "InterstitialPageZone", app.InterstitialPageZone);
  Read(object, "InterstitialPauseZone", app.InterstitialPauseZone);
  Read(object, "InterstitialPauseTime", app.InterstitialPauseTime, kMaxSeconds);
  Read(object, "NativeRequestTime", app.NativeRequestTime, kMaxSeconds);
  // The zones come last because a value that is no list returns early, and by then the key, zones
  // and times above are already in the record.
  if (object.contains("VideoZones")) {
    if (!object["VideoZones"].is_array()) {
      spdlog::error("[Ads] settings: \"VideoZones\" is not a list; no video zone");
      return app;
    }
    for (const Json& entry : object["VideoZones"]) {
      // An item that is no object is skipped without a log line. An object with missing keys is
      // still added, with an empty Zone or Market 0.
      if (!entry.is_object()) continue;
      ZoneAdSettings zone;
      Read(entry, "Zone", zone.Zone);
      Read(entry, "Market", zone.Market, kMaxMarket);
      app.VideoZones.push_back(std::move(zone));
    }
  }
  return app;
}

}  // namespace

AdsData AdsData::From(const platform::BuildSettings& settings) {
  AdsData data;
  const Json* object = settings.Raw(kKey);
  if (!object || !object->is_object()) {
    spdlog::warn("[Ads] the build settings hold no \"{}\" object: every ad is off", kKey);
    return data;
  }
  // A network that is absent keeps an empty AdsKey, which GameAds takes into account when it
  // decides what to start.
  if (object->contains("Primary")) data.Primary = ReadApp((*object)["Primary"]);
  if (object->contains("Secondary")) data.Secondary = ReadApp((*object)["Secondary"]);
  if (object->contains("Settings") && (*object)["Settings"].is_object()) {
    const Json& s = (*object)["Settings"];
    Read(s, "Debug", data.Settings.Debug);
    Read(s, "VideoRewardingSupport", data.Settings.VideoRewardingSupport);
    Read(s, "InterstitialSupport", data.Settings.InterstitialSupport);
    Read(s, "NativeSupport", data.Settings.NativeSupport);
    Read(s, "OfflineMode", data.Settings.OfflineMode);
  }
  return data;
}
