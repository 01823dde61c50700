/*
 * Works out how a run is configured: JSON files merge into one table of settings, command-line
 * flags are laid over it, and the data folder and clock follow from the flags. RunOptions::Parse
 * checks the flags and stops the run's setup with an exit code and message when one is bad, while
 * a bad setting is logged and gives way to a default. ApplyTo overwrites keys, so it has to run
 * after LoadFolder for the flags to win. Hosts from either source pass through HostAddress, and
 * times through ParseTimeOption.
 */
#include "platform/settings.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>
#include <system_error>

#include <CLI/CLI.hpp>
#include <curl/curl.h>
#include <date/date.h>
#include <spdlog/spdlog.h>

#ifndef NISO_SETTINGS_DIR
// Relative, so where the build defines nothing this is looked up from the working directory.
#define NISO_SETTINGS_DIR "settings"
#endif
#ifndef NISO_ASSETS_DIR
#define NISO_ASSETS_DIR "assets"
#endif
#ifndef NISO_INSTALLED_DATA_DIR
// Joined to the executable's folder by DefaultDataFolder; an absolute path defined here would
// replace that folder instead.
#define NISO_INSTALLED_DATA_DIR "../share/niso"
#endif

namespace platform {

namespace fs = std::filesystem;

// ---- BuildSettings -------------------------------------------------------------------------------------

BuildSettings BuildSettings::LoadFolder(const fs::path& folder) {
  BuildSettings settings;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    spdlog::warn("[Settings] folder {} not found; using defaults", folder.string());
    return settings;
  }
  std::vector<fs::path> files;
  // An unreadable folder gives an iterator already at its end, so the result is the defaults, as
  // for a missing folder.
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified. Sorting fixes which file wins when two set the same key:
  // b.json is merged after a.json and overrides it.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (parsed.is_discarded() || !parsed.is_object()) {
      spdlog::error("[Settings] {} is not a JSON object; skipped", file.string());
      continue;
    }
    settings.Merge(parsed);
  }
  // Checked after the merge, so only the winning value counts. A host that is no web address
  // becomes empty text, which the rest of the code takes as not set.
  for (const char* key : {"primary_host", "mirror_host"}) {
    const std::string host = settings.GetString(key);
    if (host.empty()) continue;
    const std::optional<std::string> address = HostAddress(host);
    if (!address) spdlog::error("[Settings] {} \"{}\" is not an http or https URL: no such host", key, host);
    settings.Set(key, address.value_or(""));
  }
  return settings;
}

bool BuildSettings::Merge(const nlohmann::json& object) {
  if (!object.is_object()) {
    spdlog::error("[Settings] merge of a non-object ignored");
    return false;
  }
  // Keys are replaced whole, not merged in depth: {"a":{"x":1}} followed by {"a":{"y":2}} leaves
  // "a" with only "y".
  for (auto it = object.begin(); it != object.end(); ++it) values_[it.key()] = it.value();
  return true;
}

void BuildSettings::Set(std::string_view key, nlohmann::json value) { values_[std::string(key)] = std::move(value); }

// The pointer leads into the table itself, so a later Set of the same key changes what it shows.
const nlohmann::json* BuildSettings::Raw(std::string_view key) const {
  auto it = values_.find(std::string(key));
  return it == values_.end() ? nullptr : &*it;
}

// A key stored as JSON null is present here, though the typed getters warn about it and return
// their default.
bool BuildSettings::Has(std::string_view key) const { return Raw(key) != nullptr; }

namespace {
void WrongType(std::string_view key, const char* wanted) {
  spdlog::warn("[Settings] key \"{}\" is not {}; using the default", key, wanted);
}
}  // namespace

std::string BuildSettings::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* v = Raw(key);
  if (!v) return std::string(defaultValue);
  if (!v->is_string()) {
    WrongType(key, "a text");
    return std::string(defaultValue);
  }
  return v->get<std::string>();
}

// The JSON type decides, not the value: 3.0 is parsed as floating point, so it gives the default.
std::int64_t BuildSettings::GetInt64(std::string_view key, std::int64_t defaultValue) const {
  const auto* v = Raw(key);
  if (!v) return defaultValue;
  if (!v->is_number_integer()) {
    WrongType(key, "an integer");
    return defaultValue;
  }
  return v->get<std::int64_t>();
}

int BuildSettings::GetInt(std::string_view key, int defaultValue) const {
  const auto* v = Raw(key);
  if (!v) return defaultValue;
  if (!v->is_number_integer()) {
    WrongType(key, "an integer");
    return defaultValue;
  }
  // Read wide first, so that 3000000000 is noticed and gives the default instead of being cut to
  // some other int.
  auto wide = v->get<std::int64_t>();
  if (wide < INT32_MIN || wide > INT32_MAX) {
    WrongType(key, "an int in range");
    return defaultValue;
  }
  return static_cast<int>(wide);
}

double BuildSettings::GetDouble(std::string_view key, double defaultValue) const {
  const auto* v = Raw(key);
  if (!v) return defaultValue;
  // Integers pass too: a setting written as 2 reads as 2.0.
  if (!v->is_number()) {
    WrongType(key, "a number");
    return defaultValue;
  }
  return v->get<double>();
}

bool BuildSettings::GetBool(std::string_view key, bool defaultValue) const {
  const auto* v = Raw(key);
  if (!v) return defaultValue;
  if (!v->is_boolean()) {
    WrongType(key, "a bool");
    return defaultValue;
  }
  return v->get<bool>();
}

std::vector<std::string> BuildSettings::GetStringList(std::string_view key) const {
  std::vector<std::string> out;
  const auto* v = Raw(key);
  if (!v) return out;
  if (!v->is_array()) {
    WrongType(key, "a list");
    return out;
  }
  // Items that are not text are dropped without a log line: ["a", 1, "b"] gives "a" and "b".
  for (const auto& item : *v)
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

// ---- parsing helpers -----------------------------------------------------------------------------------

std::optional<int> ParseMarket(std::string_view text) {
  std::string lower;
  // tolower is undefined for a negative char, hence the cast. "GooglePlay" becomes "googleplay"
  // and gives 1.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "bazaar" || lower == "0") return 0;
  if (lower == "googleplay" || lower == "google" || lower == "1") return 1;
  if (lower == "myket" || lower == "2") return 2;
  if (lower == "iphone" || lower == "ios" || lower == "3") return 3;
  return std::nullopt;
}

namespace {

// Tries plain digits as Unix seconds, then an ISO date. A date without Z or an offset is read as
// UTC: "2024-01-01" gives 1704067200.
std::optional<std::int64_t> ParseAnyTime(std::string_view text) {
  if (text.empty()) return std::nullopt;
  {
    std::string_view digits = text;
    if (digits.front() == '-') digits.remove_prefix(1);
    // A lone "-" leaves no digits and falls through to the shape check, which refuses it.
    if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      // stoll throws on a number too large for its type; fifteen digits always fit.
      if (digits.size() > 15) return std::nullopt;
      return std::stoll(std::string(text));
    }
  }
  std::string s(text);
  // Lets "2024-01-01 10:00" pass for the form with a T.
  for (auto& c : s)
    if (c == ' ') c = 'T';
  bool utc = false;
  // The Z is taken off because neither the shape nor the format strings below have a place for it.
  if (s.back() == 'Z' || s.back() == 'z') {
    utc = true;
    s.pop_back();
  }
  // The format is chosen from the shape: the date parser, handed a field it cannot read ("10:00" for
  // hours, minutes and seconds, "00::0"), converts a seconds value that is not a number, which is
  // undefined.
  static const std::regex kShape(R"(\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}(:\d{2})?(([+-]\d{2}:\d{2})|([+-]\d{4}))?)?)");
  // Group 1 is the time of day, 2 its seconds, 3 the offset and 4 an offset written with a colon.
  std::smatch shape;
  // Length is tested first, so a long text never reaches the regex engine; the longest shape it
  // accepts has 25 characters.
  if (s.size() > 32 || !std::regex_match(s, shape, kShape)) return std::nullopt;
  const bool offset = shape[3].matched;
  // "Z" after an offset names two zones at once.
  if (offset && utc) return std::nullopt;
  // "2024-01-01T10:00+03:30" gets "%FT%H:%M%Ez" and comes out as 06:30 UTC.
  std::string format = "%F";
  if (shape[1].matched) format += shape[2].matched ? "T%T" : "T%H:%M";
  if (offset) format += shape[4].matched ? "%Ez" : "%z";
  std::istringstream in(s);
  std::chrono::sys_seconds tp;
  std::chrono::minutes parsedOffset{0};
  if (offset)
    in >> date::parse(format, tp, parsedOffset);
  else
    in >> date::parse(format, tp);
  // The shape admits dates that do not exist, such as 2024-02-30; the parser fails those.
  if (in.fail()) return std::nullopt;
  // The parser may stop just short of noticing the end, so peek looks one character further;
  // anything left over makes the text invalid.
  in.peek();
  if (!in.eof()) return std::nullopt;
  // date::parse already applied a parsed offset to a sys_time.
  return static_cast<std::int64_t>(tp.time_since_epoch().count());
}

}  // namespace

std::optional<std::int64_t> ParseTimeOption(std::string_view text) {
  // Read often (saved dates, each offer check): the callers say what an unreadable one means.
  const std::optional<std::int64_t> seconds = ParseAnyTime(text);
  // A well-formed time that IsSaneMoment rejects looks the same to callers as unreadable text.
  if (seconds && !IsSaneMoment(*seconds)) return std::nullopt;
  return seconds;
}

// The offset in force at the given moment, not today's, so daylight saving follows the date. East
// of UTC is positive: +03:30 gives 12600. A failed conversion counts as UTC.
std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return local.tm_gmtoff;
}

std::string FormatIsoUtc(std::int64_t unixSeconds) {
  using namespace std::chrono;
  // Whole-second precision keeps %T from printing a fraction: 0 gives "1970-01-01T00:00:00Z", a
  // form ParseAnyTime reads.
  return date::format("%FT%TZ", sys_seconds{seconds{unixSeconds}});
}

// ---- RunOptions ----------------------------------------------------------------------------------------

namespace {

// The game only speaks HTTP to its hosts; any other scheme would be handed to curl as it is.
bool IsWebAddress(const std::string& text) {
  CURLU* url = curl_url();
  if (!url) return false;
  char* scheme = nullptr;
  char* host = nullptr;
  // With no flags set, curl refuses a URL without a scheme, so a bare host name does not pass. The
  // chain stops at the first failure, which leaves the later strings null.
  const bool parsed = curl_url_set(url, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
                      curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                      curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK;
  // `parsed` must come first: it guards the two pointers, which may still be null.
  const bool web = parsed && (std::string_view(scheme) == "http" || std::string_view(scheme) == "https") && *host;
  // curl allocated both strings and leaves freeing them to the caller; null is accepted, so
  // failures take the same path.
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(url);
  return web;
}

}  // namespace

// Empty text fails the check, so back() has a character to look at. An address that already ends
// in a slash is returned unchanged.
std::optional<std::string> HostAddress(std::string text) {
  if (!IsWebAddress(text)) return std::nullopt;
  // The game appends "server/..." to a host.
  if (text.back() != '/') text += '/';
  return text;
}

std::string DefaultDataFolder(const std::string& name, const std::string& buildTree, const fs::path& executable) {
  if (executable.empty()) return buildTree;
  // With the default above, /opt/niso/bin/niso and "settings" give /opt/niso/share/niso/settings.
  // The ".." is resolved on the text alone, without touching the disk.
  const fs::path installed = (executable.parent_path() / NISO_INSTALLED_DATA_DIR / name).lexically_normal();
  std::error_code ec;
  return fs::is_directory(installed, ec) ? installed.string() : buildTree;
}

std::string DefaultDataFolder(const std::string& name, const std::string& buildTree) {
  // Linux's name of the running program, with every link resolved; where there is none, the build
  // tree's folders stay the defaults.
  static const fs::path self = [] {
    std::error_code ec;
    // On failure this returns an empty path, which makes the overload above choose the build tree.
    return fs::read_symlink("/proc/self/exe", ec);
  }();
  return DefaultDataFolder(name, buildTree, self);
}

RunOptions::RunOptions()
    : settingsDir(DefaultDataFolder("settings", NISO_SETTINGS_DIR)),
      assetsDir(DefaultDataFolder("assets", NISO_ASSETS_DIR)) {}

std::optional<RunOptions> RunOptions::Parse(const std::vector<std::string>& args, int& exitCode,
                                            std::string& message) {
  // These pointers borrow from `args`, whose first item is taken as the program name.
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  return Parse(static_cast<int>(argv.size()), argv.data(), exitCode, message);
}

std::optional<RunOptions> RunOptions::Parse(int argc, const char* const* argv, int& exitCode, std::string& message) {
  RunOptions options;
  CLI::App app{"Niso, a Persian word puzzle"};
  // Held as text because each needs its own parser, with its own message, once CLI11 is done.
  std::string market, now;
  app.add_option("--market", market, "market: Bazaar, GooglePlay, Myket, iPhone or 0-3");
  app.add_option("--data-dir", options.dataDir, "user data folder");
  app.add_option("--country", options.country, "device country code");
  app.add_option("--host", options.host, "primary host URL (http or https), also the mirror without --mirror-host");
  app.add_option("--mirror-host", options.mirrorHost, "mirror host URL (http or https)");
  app.add_flag("--offline", options.offline, "no network");
  app.add_option("--seed", options.seed, "random seed");
  app.add_option("--now", now, "fixed wall clock: ISO 8601 or Unix seconds");
  app.add_flag("--headless", options.headless, "run on the headless platform");
  app.add_option("--script", options.script, "driver script (with --headless)");
  app.add_option("--settings", options.settingsDir, "build settings folder");
  app.add_option("--assets", options.assetsDir, "assets folder");
  app.add_option("--content", options.contentDir, "content folder (holding manifest.json)");
  app.add_option("--record", options.record, "write the run as a replayable script");
  app.add_option("--data-from", options.dataFrom, "start from a copy of this data folder (a recording's)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help also arrives as a ParseError, with exit code 0 and its text in `out`. A caller must
    // therefore test the returned optional, not the exit code, to know whether to go on.
    exitCode = e.get_exit_code();
    std::ostringstream out, err;
    app.exit(e, out, err);
    message = out.str() + err.str();
    return std::nullopt;
  }
  if (!market.empty()) {
    options.market = ParseMarket(market);
    if (!options.market) {
      exitCode = 2;
      message = "--market: unknown market \"" + market + "\"";
      return std::nullopt;
    }
  }
  // The pairs hold pointers, so the normalized address is written back into `options`. An empty
  // value means the flag was not given.
  for (auto [flag, value] : {std::pair{"--host", &options.host}, std::pair{"--mirror-host", &options.mirrorHost}}) {
    if (value->empty()) continue;
    const std::optional<std::string> address = HostAddress(*value);
    if (!address) {
      exitCode = 2;
      message = std::string(flag) + ": not an http or https URL: \"" + *value + "\"";
      return std::nullopt;
    }
    *value = *address;
  }
  if (!now.empty()) {
    options.now = ParseTimeOption(now);
    if (!options.now) {
      exitCode = 2;
      message = "--now: not an ISO 8601 time or Unix seconds from 1970 to 2999: \"" + now + "\"";
      return std::nullopt;
    }
  }
  exitCode = 0;
  return options;
}

// Flags that were not given leave the key from the settings files as it is.
void RunOptions::ApplyTo(BuildSettings& settings) const {
  if (market) settings.Set("market_type", *market);
  if (!host.empty()) settings.Set("primary_host", host);
  // With --host alone the mirror moves to the same address, so a mirror_host from the files does
  // not stay in use.
  if (!mirrorHost.empty())
    settings.Set("mirror_host", mirrorHost);
  else if (!host.empty())
    settings.Set("mirror_host", host);
  if (!country.empty()) settings.Set("country", country);
  // Written only when true: leaving out --offline does not undo an "offline" from the files.
  if (offline) settings.Set("offline", true);
  if (!contentDir.empty()) settings.Set("content_dir", contentDir);
}

// Flags given to this run win over the recorded ones. The data folder, assets folder, script,
// record and headless options are not taken over.
void RunOptions::TakeRecordedFlags(const RunOptions& recorded) {
  if (!market) market = recorded.market;
  if (country.empty()) country = recorded.country;
  if (!seed) seed = recorded.seed;
  if (!now) now = recorded.now;
  if (contentDir.empty()) contentDir = recorded.contentDir;
  if (dataFrom.empty()) dataFrom = recorded.dataFrom;
  // Hosts are filled in one by one: a run given only --host still takes the recorded mirror.
  if (host.empty()) host = recorded.host;
  if (mirrorHost.empty()) mirrorHost = recorded.mirrorHost;
  offline = offline || recorded.offline;
  // This folder has a default rather than an empty state, so equality with a fresh default stands
  // for "not given".
  if (settingsDir == RunOptions().settingsDir) settingsDir = recorded.settingsDir;
}

// The first that applies wins: --data-dir, an absolute XDG_DATA_HOME, HOME, then the temporary
// folder. A relative XDG_DATA_HOME is passed over, since its meaning would change with the working
// directory.
fs::path UserDataFolder(const RunOptions& options) {
  fs::path folder;
  if (!options.dataDir.empty()) {
    folder = options.dataDir;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
    folder = fs::path(xdg) / "niso";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder = fs::path(home) / ".local" / "share" / "niso";
  } else {
    folder = fs::temp_directory_path() / "niso";
  }
  std::error_code ec;
  // A folder that already exists is no error. After a failure the path is still returned, so
  // callers cannot take it as proof that the folder exists.
  fs::create_directories(folder, ec);
  if (ec) spdlog::error("[Settings] cannot create the user data folder {}: {}", folder.string(), ec.message());
  return folder;
}

// ---- Clock ---------------------------------------------------------------------------------------------

std::int64_t Clock::NowUnix() const {
  double now = NowSeconds();
  auto whole = static_cast<std::int64_t>(now);
  // The cast cuts toward zero, so times before 1970 need one step down: -1.5 becomes -1, then -2,
  // while 1.5 stays 1.
  if (static_cast<double>(whole) > now) --whole;
  return whole;
}

double SystemClock::NowSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::unique_ptr<Clock> MakeClock(const RunOptions& options) {
  // The presence of a time decides, not its value, so second 0 would also select the fixed clock.
  if (options.now) return std::make_unique<FixedClock>(static_cast<double>(*options.now));
  return std::make_unique<SystemClock>();
}

}  // namespace platform
