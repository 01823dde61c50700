// Build settings (settings/*.json), run options (the command line), the user data folder and the wall
// clock. The game reads the wall clock only through `Clock`, never from the system directly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Every settings/*.json file is one JSON object; all files are merged (in file name order, a later file's
// top-level key replaces an earlier one). A missing key, or one of the wrong type, gives the default.
// The hosts ("primary_host", "mirror_host") are read as HostAddress reads them: one that is not an
// http or https URL is none.
class BuildSettings {
 public:
  BuildSettings() = default;
  // Reads every *.json file of the folder; a bad file (or a missing folder) logs and is skipped.
  static BuildSettings LoadFolder(const std::filesystem::path& folder);
  // Merges one object's top-level keys over the current ones; false (and a log line) if it is no object.
  bool Merge(const nlohmann::json& object);
  void Set(std::string_view key, nlohmann::json value);

  bool Has(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  std::int64_t GetInt64(std::string_view key, std::int64_t defaultValue = 0) const;
  double GetDouble(std::string_view key, double defaultValue = 0) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  std::vector<std::string> GetStringList(std::string_view key) const;
  // The raw value (for nested records), or nullptr when missing.
  const nlohmann::json* Raw(std::string_view key) const;
  const nlohmann::json& All() const { return values_; }

 private:
  nlohmann::json values_ = nlohmann::json::object();
};

// The markets the game is built for, by their numbers.
enum class MarketType : int { Bazaar = 0, GooglePlay = 1, Myket = 2, iPhone = 3 };
// "Bazaar", "googleplay", "2", ... → the market number, or nothing.
std::optional<int> ParseMarket(std::string_view text);

// The moments the game takes from outside (a server's Date, --now, a saved or configured time): from the
// Unix epoch up to, not including, the year 3000. Any moment in it is written back in a form that reads
// again; one outside it would not (year 10000), or is no clock's honest reading.
constexpr std::int64_t kEarliestMoment = 0;          // 1970-01-01T00:00:00Z
constexpr std::int64_t kLatestMoment = 32503680000;  // 3000-01-01T00:00:00Z, excluded
constexpr bool IsSaneMoment(std::int64_t unixSeconds) {
  return unixSeconds >= kEarliestMoment && unixSeconds < kLatestMoment;
}

// A time option: ISO 8601 ("2026-12-23T10:00:00Z", "2026-12-23T13:30:00+03:30", "2026-12-23 10:00:00")
// or Unix seconds → Unix seconds, or nothing (also for a moment outside IsSaneMoment).
std::optional<std::int64_t> ParseTimeOption(std::string_view text);
// How far the local wall clock (the process's time zone) is ahead of UTC at that moment, in seconds.
std::int64_t LocalOffsetSeconds(std::int64_t unixSeconds);
// Unix seconds → "2026-12-23T10:00:00Z".
std::string FormatIsoUtc(std::int64_t unixSeconds);

// A host the game appends "server/..." to: an http or https URL, given a trailing "/" when it has
// none; nothing for any other text.
std::optional<std::string> HostAddress(std::string text);

struct RunOptions {
  std::optional<int> market;          // --market (name or number)
  std::string dataDir;                // --data-dir
  std::string country;                // --country
  std::string host;                   // --host: the primary host, and the mirror without --mirror-host
  std::string mirrorHost;             // --mirror-host
  bool offline = false;               // --offline
  std::optional<std::uint64_t> seed;  // --seed
  std::optional<std::int64_t> now;    // --now (Unix seconds)
  bool headless = false;              // --headless
  std::string script;                 // --script FILE
  std::string settingsDir;            // --settings DIR (default DefaultDataFolder "settings")
  std::string assetsDir;              // --assets DIR (default DefaultDataFolder "assets")
  std::string contentDir;             // --content DIR (empty: DefaultDataFolder "content")
  std::string record;                 // --record FILE: write the run as a script
  std::string dataFrom;               // --data-from DIR: start from a copy of DIR in a fresh data folder

  // Flags a recording's header gave, for what the command line left unset.
  void TakeRecordedFlags(const RunOptions& recorded);

  RunOptions();

  // Parses the command line with CLI11. On --help or an error returns nothing and sets exitCode
  // (0 for help) and message (help or error text) for the caller to print. A host must be an http or
  // https URL; it is given a trailing "/" when it has none.
  static std::optional<RunOptions> Parse(int argc, const char* const* argv, int& exitCode, std::string& message);
  static std::optional<RunOptions> Parse(const std::vector<std::string>& args, int& exitCode,
                                         std::string& message);

  // Writes the overrides into the build settings: "market_type", "primary_host"/"mirror_host", "country",
  // "offline", "content_dir".
  void ApplyTo(BuildSettings& settings) const;
};

// A folder the game reads by default ("settings", "assets", "content"): an installed program's own,
// NISO_INSTALLED_DATA_DIR/NAME beside the program's folder, so that a package unpacked anywhere finds
// its data; `buildTree` (the build's folder) when there is none. The first form asks the system where
// the running program is.
std::string DefaultDataFolder(const std::string& name, const std::string& buildTree);
std::string DefaultDataFolder(const std::string& name, const std::string& buildTree,
                              const std::filesystem::path& executable);

// The user data folder: --data-dir, else $XDG_DATA_HOME/niso, else $HOME/.local/share/niso. Created here.
std::filesystem::path UserDataFolder(const RunOptions& options);

// Wall-clock time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double NowSeconds() const = 0;  // Unix seconds with fraction
  std::int64_t NowUnix() const;           // whole Unix seconds (rounded down)
  // Advances a fixed clock by the game's unscaled frame time; the system clock ignores it.
  virtual void Advance(double seconds) = 0;
};

class SystemClock final : public Clock {
 public:
  double NowSeconds() const override;
  void Advance(double) override {}
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(double startUnixSeconds) : now_(startUnixSeconds) {}
  double NowSeconds() const override { return now_; }
  void Advance(double seconds) override {
    if (seconds > 0) now_ += seconds;
  }
  void Set(double unixSeconds) { now_ = unixSeconds; }

 private:
  double now_;
};

// A FixedClock at --now when given, else the system clock.
std::unique_ptr<Clock> MakeClock(const RunOptions& options);

}  // namespace platform
