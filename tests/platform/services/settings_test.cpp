/*
 * Checks how start-up values are worked out from JSON files, the command line and the environment.
 * LoadFolder merges the JSON objects of a folder into a BuildSettings. RunOptions::Parse turns an
 * argument list into options, or into nothing plus an exit code and a message, and ApplyTo then
 * writes the given flags over the settings. The later tests cover the helpers that read market
 * names and times, choose data folders and make the clock.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/settings.h"
#include "temp_dir.h"

using nlohmann::json;
using namespace platform;

// The two good files show the merge: market_type is 1 after the first and 2 after the second,
// while primary_host and ads stay from the first. The others must leave no trace: one is cut off,
// one holds a list instead of an object, and one lacks the .json ending.
TEST(BuildSettings, MergesFilesInNameOrderAndSkipsBadOnes) {
  niso_test::TempDir dir;
  { std::ofstream(dir / "a_build.json") << R"({"market_type": 1, "primary_host": "http://a/", "ads": {"zone": "z"}})"; }
  { std::ofstream(dir / "b_more.json") << R"({"market_type": 2, "direct_market": true})"; }
  { std::ofstream(dir / "c_bad.json") << R"({"market_type": 3,)"; }
  { std::ofstream(dir / "d_list.json") << R"([1, 2])"; }
  { std::ofstream(dir / "notes.txt") << R"({"market_type": 3})"; }
  auto s = BuildSettings::LoadFolder(dir.path());
  EXPECT_EQ(s.GetInt("market_type"), 2);
  EXPECT_TRUE(s.GetBool("direct_market"));
  EXPECT_EQ(s.GetString("primary_host"), "http://a/");
  ASSERT_NE(s.Raw("ads"), nullptr);
  EXPECT_EQ((*s.Raw("ads"))["zone"], "z");
  EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
  EXPECT_EQ(s.GetInt("primary_host", 7), 7);  // wrong type: default
  // A number is not read as a truth value: 2 would otherwise give true here.
  EXPECT_FALSE(s.GetBool("market_type", false));
  EXPECT_EQ(s.Raw("nothing"), nullptr);
}

// The settings' hosts are read as the command line's: a trailing "/" added, any other scheme none.
TEST(BuildSettings, HostsInAFileAreWebAddressesEndingInASlash) {
  const struct {
    std::string written, read;
  } cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
      {"https://cdn.example.com/niso", "https://cdn.example.com/niso/"},
      {"https://cdn.example.com/", "https://cdn.example.com/"},
      {"", ""},
      {"ftp://a/", ""},
      {"cdn.example.com", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    niso_test::TempDir dir;
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before LoadFolder reads it.
    std::ofstream(dir / "build.json") << json{{"primary_host", c.written}, {"mirror_host", c.written}}.dump();
    const BuildSettings s = BuildSettings::LoadFolder(dir.path());
    EXPECT_EQ(s.GetString("primary_host"), c.read);
    EXPECT_EQ(s.GetString("mirror_host"), c.read);
  }
}

TEST(BuildSettings, MissingFolderGivesDefaults) {
  auto s = BuildSettings::LoadFolder("/nonexistent/niso/settings");
  EXPECT_EQ(s.GetInt("market_type", 0), 0);
}

TEST(BuildSettings, ShippedBuildJsonLoads) {
  RunOptions options;
  auto s = BuildSettings::LoadFolder(options.settingsDir);
  EXPECT_TRUE(s.Has("market_type")) << options.settingsDir;
  EXPECT_EQ(s.GetInt("market_type", -1), static_cast<int>(MarketType::Bazaar));
  EXPECT_EQ(s.GetInt64("http_max_body_bytes"), 8 * 1024 * 1024);
}

TEST(RunOptions, ParsesEveryFlag) {
  int code = -1;
  std::string message;
  auto o = RunOptions::Parse({"niso", "--market", "Myket", "--data-dir", "/tmp/x", "--country", "IR", "--host",
                              "http://127.0.0.1:9/", "--mirror-host", "http://127.0.0.1:10/", "--offline", "--seed",
                              "42", "--now", "2026-12-23T10:00:00Z", "--headless", "--script", "play.txt",
                              "--settings", "/s"},
                             code, message);
  ASSERT_TRUE(o) << message;
  EXPECT_EQ(o->market, 2);
  EXPECT_EQ(o->dataDir, "/tmp/x");
  EXPECT_EQ(o->country, "IR");
  EXPECT_EQ(o->host, "http://127.0.0.1:9/");
  EXPECT_EQ(o->mirrorHost, "http://127.0.0.1:10/");
  EXPECT_TRUE(o->offline);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_EQ(o->now, 1798020000);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->script, "play.txt");
  EXPECT_EQ(o->settingsDir, "/s");

  BuildSettings s;
  // Each value differs from its flag, so one that ApplyTo failed to write would show. The offline
  // and country keys are absent here: ApplyTo adds them.
  s.Merge(json{{"market_type", 0}, {"primary_host", "a"}, {"mirror_host", "b"}});
  o->ApplyTo(s);
  EXPECT_EQ(s.GetInt("market_type"), 2);
  EXPECT_EQ(s.GetString("primary_host"), "http://127.0.0.1:9/");
  EXPECT_EQ(s.GetString("mirror_host"), "http://127.0.0.1:10/");
  EXPECT_TRUE(s.GetBool("offline"));
  EXPECT_EQ(s.GetString("country"), "IR");
}

// A --host given alone sets both hosts, while a --mirror-host given alone leaves the primary as
// the settings had it. One refused host fails the whole command line, even beside a good one.
TEST(RunOptions, HostsAreWebAddressesAndTheMirrorFollowsThePrimary) {
  struct Case {
    std::vector<std::string> flags;
    std::string primary, mirror;  // the settings after ApplyTo; empty primary: the flags are refused
  };
  const Case cases[] = {
      {{"--host", "http://127.0.0.1:8080/"}, "http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
      {{"--host", "https://cdn.example.com/niso"}, "https://cdn.example.com/niso/", "https://cdn.example.com/niso/"},
      {{"--host", "HTTP://[::1]:9"}, "HTTP://[::1]:9/", "HTTP://[::1]:9/"},
      {{"--host", "http://a/", "--mirror-host", "http://b:81/"}, "http://a/", "http://b:81/"},
      {{"--mirror-host", "https://b/"}, "settings-a", "https://b/"},
      {{}, "settings-a", "settings-b"},
      {{"--host", "ftp://a/"}, "", ""},
      {{"--host", "file:///etc/passwd"}, "", ""},
      {{"--host", "127.0.0.1:8080/"}, "", ""},
      {{"--host", "http://"}, "", ""},
      {{"--host", "http://a/", "--mirror-host", "javascript:alert(1)"}, "", ""},
      {{"--mirror-host", "a b"}, "", ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"niso"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const std::string line = ::testing::PrintToString(c.flags);
    int code = -1;
    std::string message;
    auto o = RunOptions::Parse(args, code, message);
    if (c.primary.empty()) {
      EXPECT_FALSE(o) << line;
      EXPECT_EQ(code, 2) << line;
      EXPECT_NE(message.find("not an http or https URL"), std::string::npos) << line << ": " << message;
      continue;
    }
    ASSERT_TRUE(o) << line << ": " << message;
    BuildSettings s;
    // Merge keeps these words although they are no web addresses; the host check seen with
    // LoadFolder is not applied here. That lets them mark which settings ApplyTo left alone.
    s.Merge(json{{"primary_host", "settings-a"}, {"mirror_host", "settings-b"}});
    o->ApplyTo(s);
    EXPECT_EQ(s.GetString("primary_host"), c.primary) << line;
    EXPECT_EQ(s.GetString("mirror_host"), c.mirror) << line;
  }
}

TEST(RunOptions, DefaultsAndErrors) {
  int code = -1;
  std::string message;
  auto o = RunOptions::Parse({"niso"}, code, message);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->market);
  EXPECT_FALSE(o->now);
  EXPECT_FALSE(o->offline);
  EXPECT_FALSE(o->settingsDir.empty());
  EXPECT_FALSE(o->assetsDir.empty());
  EXPECT_FALSE(RunOptions::Parse({"niso", "--market", "Amazon"}, code, message));
  EXPECT_NE(code, 0);
  EXPECT_FALSE(RunOptions::Parse({"niso", "--now", "tomorrow"}, code, message));
  EXPECT_FALSE(RunOptions::Parse({"niso", "--bogus"}, code, message));
  EXPECT_NE(code, 0);
  // Help also returns no options, but with code 0, so a caller must look at the code to tell it
  // from an error.
  EXPECT_FALSE(RunOptions::Parse({"niso", "--help"}, code, message));
  EXPECT_EQ(code, 0);
  EXPECT_NE(message.find("--market"), std::string::npos);
}

TEST(RunOptions, MarketNames) {
  EXPECT_EQ(ParseMarket("bazaar"), 0);
  EXPECT_EQ(ParseMarket("GooglePlay"), 1);
  EXPECT_EQ(ParseMarket("2"), 2);
  EXPECT_EQ(ParseMarket("iPhone"), 3);
  // Market numbers run from 0 to 3, so 4 is refused. The empty result differs from 0, which is a
  // real market.
  EXPECT_FALSE(ParseMarket("4"));
}

TEST(TimeOption, IsoAndUnixSeconds) {
  // The forms down to the plain number name one moment: a space may stand for the T, a missing
  // zone means UTC, and missing seconds count as 0. An offset is subtracted: 13:30 at +03:30 is
  // 10:00 UTC.
  EXPECT_EQ(ParseTimeOption("2026-12-23T10:00:00Z"), 1798020000);
  EXPECT_EQ(ParseTimeOption("2026-12-23 10:00:00"), 1798020000);
  EXPECT_EQ(ParseTimeOption("2026-12-23T13:30:00+03:30"), 1798020000);
  EXPECT_EQ(ParseTimeOption("2026-12-23T10:00Z"), 1798020000);
  EXPECT_EQ(ParseTimeOption("1798020000"), 1798020000);
  EXPECT_EQ(ParseTimeOption("0"), 0);
  EXPECT_FALSE(ParseTimeOption("2026-13-40T10:00:00Z"));
  EXPECT_FALSE(ParseTimeOption("2026-12-23T10:00:00Zjunk"));
  EXPECT_FALSE(ParseTimeOption(""));
  // Found by fuzzing: a field the date parser could not read (tried first with seconds, or malformed)
  // gave it a seconds value that is no number to convert.
  EXPECT_EQ(ParseTimeOption("2026-12-23T10:00"), 1798020000);
  EXPECT_EQ(ParseTimeOption("2026-12-23T13:30:00+0330"), 1798020000);
  // Each is refused as a whole: a doubled colon, a missing one, a control character after the T,
  // and an offset followed by Z. The third literal is split because a hex escape would otherwise
  // take the digits after it too.
  for (const char* bad : {"2026-03-21T00::0:00+03:30", "4052-03-21T00800:00+03:30", "2026-12-23T\x16" "10:00:00Z",
                          "2026-12-23T13:30:00+03:30Z"})
    EXPECT_FALSE(ParseTimeOption(bad)) << bad;
  EXPECT_FALSE(ParseTimeOption("soon"));
  EXPECT_EQ(FormatIsoUtc(1798020000), "2026-12-23T10:00:00Z");
}

// Every moment taken is one the game writes back in a form that reads again.
TEST(TimeOption, OnlyMomentsFrom1970To2999) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> seconds;
  };
  // Both edges are tried from each side: 32503679999 is the last second of 2999 and one more is
  // refused; 0 is the first of 1970 and -1 is refused. Dates and plain seconds have the same
  // limits.
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", 0},          {"2999-12-31T23:59:59Z", 32503679999},
      {"2100-01-01T00:00:00Z", 4102444800}, {"3000-01-01T00:00:00Z", std::nullopt},
      {"9999-12-31T23:59:59Z", std::nullopt}, {"1969-12-31T23:59:59Z", std::nullopt},
      {"-1", std::nullopt},                 {"32503680000", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseTimeOption(c.text), c.seconds) << c.text;
    if (c.seconds) {
      EXPECT_EQ(ParseTimeOption(FormatIsoUtc(*c.seconds)), c.seconds) << c.text;
    }
  }

  int exitCode = -1;
  std::string message;
  EXPECT_FALSE(RunOptions::Parse({"niso", "--now", "9999-12-31T23:59:59Z"}, exitCode, message));
  EXPECT_EQ(exitCode, 2);
  EXPECT_NE(message.find("--now"), std::string::npos) << message;
  EXPECT_TRUE(RunOptions::Parse({"niso", "--now", "2999-12-31T23:59:59Z"}, exitCode, message));
}

TEST(UserDataFolder, OptionThenXdgThenHome) {
  niso_test::TempDir dir;
  RunOptions o;
  // The option is used as it stands, while the environment paths get niso added. The folder is
  // created when missing, parents included.
  o.dataDir = (dir / "explicit/data").string();
  EXPECT_EQ(UserDataFolder(o), dir / "explicit/data");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "explicit/data"));

  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv may invalidate what getenv returned. Afterwards the
  // pointers only tell whether the variable was set.
  std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  RunOptions none;
  ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
  EXPECT_EQ(UserDataFolder(none), dir / "xdg/niso");
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", (dir / "home").c_str(), 1);
  EXPECT_EQ(UserDataFolder(none), dir / "home/.local/share/niso");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "home/.local/share/niso"));
  if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

// For a program at usr/games/niso the named folder is looked for under usr/share/niso and used
// only if it exists. Otherwise the second argument comes back unchanged, also when the program's
// path is empty. The executables are not created here: the path alone is enough.
TEST(DefaultDataFolder, AnInstalledProgramReadsItsInstallationsFoldersAndABuiltOneTheBuildTrees) {
  niso_test::TempDir dir;
  const std::filesystem::path root = dir.path();
  std::filesystem::create_directories(root / "usr/share/niso/content");
  std::filesystem::create_directories(root / "build/src/app");
  const struct {
    const char* what;
    std::filesystem::path executable;
    std::string name;
    std::string expected;
  } cases[] = {
      {"an unpacked package's game", root / "usr/games/niso", "content", (root / "usr/share/niso/content").string()},
      {"a folder the installation lacks", root / "usr/games/niso", "settings", "/build/settings"},
      {"a program in the build tree", root / "build/src/app/niso", "content", "/build/settings"},
      {"no known program", {}, "content", "/build/settings"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DefaultDataFolder(c.name, "/build/settings", c.executable), c.expected) << c.what;
}

TEST(Clock, FixedClockAdvancesWithUnscaledTime) {
  RunOptions o;
  o.now = 1798020000;
  auto clock = MakeClock(o);
  EXPECT_EQ(clock->NowUnix(), 1798020000);
  // Parts of a second add up: 1/60 alone leaves the time as it was, and with the next full second
  // the sum is about 1.017, which counts as one.
  clock->Advance(1.0 / 60);
  EXPECT_EQ(clock->NowUnix(), 1798020000);
  clock->Advance(1.0);
  EXPECT_EQ(clock->NowUnix(), 1798020001);
  clock->Advance(-50);  // never backwards
  EXPECT_EQ(clock->NowUnix(), 1798020001);

  auto system = MakeClock(RunOptions{});
  EXPECT_GT(system->NowUnix(), 1700000000);
}
