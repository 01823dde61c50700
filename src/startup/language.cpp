/*
 * Decides over the network whether GameCenter::other_language is turned on. SetupLanguage asks the
 * primary host for a record, then the mirror; unless the record grants all_languages,
 * DeviceLocation compares a stored or looked-up country with the record's list. The outcome
 * travels through static flags that other code polls, so networdConnected is set last, after a
 * failure as well as a success. Requests are polled once a frame, and one that never reports holds
 * its routine.
 */
#include "startup/language.h"

#include <algorithm>
#include <array>

#include <spdlog/spdlog.h>

#include "core/content_json.h"
#include "core/game_center.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/get_com.h"
#include "startup/startup_game.h"
#include "startup/text_lines.h"

namespace GameServer {
namespace {

constexpr const char* kRecordFile = "server/niso/niso_lan.json";
constexpr const char* kStoredCode = "locate_set3";
constexpr const char* kRemembered = "offline_json";

std::string Setting(const char* key) {
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  return settings ? settings->GetString(key) : std::string();
}

// Waits for the request to report; the body when it answered, else empty.
engine::Routine Fetch(get_com& request, std::string url, std::string& body) {
  request.SetURL(url);
  while (request.get_response() == 0) co_await engine::NextFrame{};
  // Code 1 is an answer; another non-zero code leaves the body empty, so callers treat a failure
  // and an empty reply alike.
  body = request.get_response() == 1 ? request.get_content() : std::string();
}

std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    // Only ASCII is changed: the bytes of a longer UTF-8 character are 0x80 or above and pass
    // through.
    return c < 0x80 ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
  });
  return out;
}

// The geolocation service's country, or none when it is not allowed, fails or names no country.
engine::Routine AskGeolocation(std::optional<std::string>& code) {
  const std::string url = Setting("geolocation_url");
  if (url.empty()) {
    spdlog::info("[Language] no geolocation service in this build");
    co_return;
  }
  get_com request;
  std::string body;
  co_await Fetch(request, url, body);
  if (body.empty()) {
    spdlog::info("[Language] the geolocation service gave no answer");
    co_return;
  }
  const std::optional<GeoData> answer = ContentJson::FromJson<GeoData>(body);
  if (!answer) co_return;
  code = Language::CountryCode(answer->countryCode);
  if (!code) spdlog::warn("[Language] '{}' is not a country code: ignored", answer->countryCode);
}

}  // namespace

engine::Routine Language::SetupLanguage() {
  networdError = false;
  networdConnected = false;

  get_com request;
  std::optional<lan_detail> found;
  for (const char* host : std::array{"primary_host", "mirror_host"}) {
    const std::string base = Setting(host);
    if (base.empty()) {
      spdlog::info("[Language] no {} configured", host);
      continue;
    }
    std::string body;
    // The two strings are joined as they are, so the host setting has to end with its own slash.
    co_await Fetch(request, base + kRecordFile, body);
    if (body.empty()) {
      spdlog::info("[EMPTY CONTENT!]");
      continue;
    }
    found = ContentJson::FromJson<lan_detail>(body);
    if (!found) {
      spdlog::info("Exo");
      continue;
    }
    co_await engine::NextFrame{};
    break;
  }
  if (!found) {
    networdError = true;
    networdConnected = true;
    co_return;
  }

  lan_detail& r = *found;
  // A record for another app version grants nothing by itself, but its country list still counts:
  // the step below can turn other_language on.
  if (r.publish_version != Setting("app_version")) r.all_languages = r.other_language = false;
  record = r;
  if (r.all_languages) {
    GameCenter::other_language = true;
  } else {
    GameCenter::other_language = r.other_language;
    // Cleared before the start, so that the wait cannot end on a true left by an earlier decision.
    divLoc = false;
    if (StartupGame::Core) {
      StartupGame::Core->StartCoroutine(DeviceLocation(r.device_location, r.location_store, r.other_connection));
      co_await engine::WaitUntil{[] { return divLoc; }};
    } else {
      co_await DeviceLocation(r.device_location, r.location_store, r.other_connection);
    }
  }
  // These flags come from the record, not from the country step. A mode won by country is not
  // remembered here; DeviceLocation stores the code instead when location_store allows it.
  if ((r.all_languages || r.other_language) && r.once_checking)
    GameCenter::SaveGame(kRemembered, ContentJson::ToJson(r));
  networdConnected = true;
}

engine::Routine Language::DeviceLocation(std::string locate, bool location_store, bool other_connection) {
  divLoc = false;
  if (locate.empty()) {
    divLoc = true;
    co_return;
  }
  const std::string stored = GameCenter::LoadGame(kStoredCode, "xx");
  std::optional<std::string> code;
  // "xx" means nothing is stored. It has to be ruled out by name, since CountryCode would accept
  // it as two letters.
  if (stored != "xx" && location_store) {
    code = CountryCode(stored);
    if (!code) spdlog::warn("[Language] the stored country '{}' is not a country code: ignored", stored);
  }
  // Also reached when the stored code was malformed or location_store forbids its use.
  if (!code && other_connection) co_await AskGeolocation(code);

  // With no code, or one outside the list, other_language stays as it was and a code just looked
  // up is not stored.
  if (code && Lists(locate, *code)) {
    GameCenter::other_language = true;
    if (location_store) GameCenter::SaveGame(kStoredCode, *code);
  }
  divLoc = true;
}

std::optional<std::string> Language::CountryCode(std::string_view text) {
  if (text.size() != 2) return std::nullopt;
  for (char c : text)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return std::nullopt;
  return Upper(text);
}

bool Language::Lists(std::string_view locate, std::string_view code) {
  const std::string wanted = Upper(code);
  for (const std::string& entry : TextLines::Split(Upper(locate), ','))
    if (entry == wanted) return true;
  return false;
}

}  // namespace GameServer
