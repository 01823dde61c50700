/*
 * Checks the desktop versions of the platform services (analytics, notifications, push, sharing
 * and device) along with the doubles used in their place. The file-backed services write into a
 * temporary directory and take their time from a clock that moves only when a test advances it, so
 * stamps and fire times can be compared exactly. Tests reopen those files to see what survives a
 * restart, a kill or damage. The share sheet and device reach the outside through hooks passed at
 * construction, which the tests replace with lambdas that record the calls.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/doubles/fake_device.h"
#include "platform/doubles/fake_notifications.h"
#include "platform/doubles/recording_analytics.h"
#include "platform/doubles/recording_share_sheet.h"
#include "platform/settings.h"
#include "platform/sim/desktop_device.h"
#include "platform/sim/desktop_notifications.h"
#include "platform/sim/desktop_push.h"
#include "platform/sim/desktop_share_sheet.h"
#include "platform/sim/file_analytics.h"
#include "temp_dir.h"

using nlohmann::json;
using namespace platform;

namespace {
// A line that is not valid JSON makes `parse` throw, which fails the calling test, so reading the
// file is itself a check.
std::vector<json> ReadJsonLines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(json::parse(line));
  return lines;
}
}  // namespace

// ---- analytics -----------------------------------------------------------------------------------------

TEST(FileAnalytics, AppendsFlushedJsonLines) {
  niso_test::TempDir dir;
  FixedClock clock(1798020000);
  auto file = dir / "analytics.jsonl";
  {
    FileAnalytics analytics(file, clock);
    EXPECT_TRUE(analytics.StartAttribution("abcdefghijklmno"));
    EXPECT_TRUE(analytics.StartAnalytics());
    EXPECT_TRUE(analytics.Event("Share", {{"SHARE_GAME", "12"}}));
  // The same call with parameters held as a list of string pairs; it must be written as the same
  // kind of JSON object as a braced list.
  std::vector<std::pair<std::string, std::string>> pairs{{"FREE_HINT", "3"}};
  EXPECT_TRUE(analytics.Event("VideoAds", pairs));
    clock.Advance(5);
    EXPECT_TRUE(analytics.Event("Hint", json{{"Hints", "Menu"}}));
    // Flushed per line: readable while the writer is still open.
    auto lines = ReadJsonLines(file);
    // Two starts and three events. The pair-list event at index 3 is checked and then taken out,
    // which moves the `Hint` event into its place for the checks below.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3]["params"], (json{{"FREE_HINT", "3"}}));
    lines.erase(lines.begin() + 3);
    EXPECT_EQ(lines[0], (json{{"time", "2026-12-23T10:00:00Z"}, {"service", "attribution"}, {"event", "start"},
                              {"params", {{"app_id", "abcdefghijklmno"}}}}));
    EXPECT_EQ(lines[1]["service"], "analytics");
    EXPECT_EQ(lines[2], (json{{"time", "2026-12-23T10:00:00Z"}, {"service", "events"}, {"event", "Share"},
                              {"params", {{"SHARE_GAME", "12"}}}}));
    // Advancing the clock by 5 moved only the later event's stamp, so the time is taken when an
    // event is written and not when the file is opened.
    EXPECT_EQ(lines[3]["time"], "2026-12-23T10:00:05Z");
    EXPECT_TRUE(analytics.AnalyticsStarted());
    EXPECT_TRUE(analytics.AttributionStarted());
  }
  {
    FileAnalytics again(file, clock);  // appends, does not truncate
    again.Event("App", json::array({1, 2}));  // not an object: empty params
  }
  auto lines = ReadJsonLines(file);
  // Five lines from the first writer and one from the second.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5]["params"], json::object());
}

TEST(FileAnalytics, EveryLineParsesAfterAKillAtAnyMomentOrATornTail) {
  niso_test::TempDir dir;
  const auto file = dir / "analytics.jsonl";
  // A fixed seed, so the delays before each kill are drawn the same on every run.
  std::mt19937 moments(20261223);
  for (int kill = 0; kill < 20; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child writes forever and never returns into the test framework; only the kill ends it.
    if (child == 0) {
      FixedClock clock(1798020000);
      FileAnalytics analytics(file, clock);
      // The padding runs from 0 to 96 characters, so line lengths keep changing and the kills fall
      // at different points of the file.
      for (int i = 0;; ++i) analytics.Event("Share", {{"SHARE_LEVEL_" + std::string(i % 97, 'x'), std::to_string(i)}});
    }
    // Between 0.2 and 5 ms, which may be before the child has written anything. The child is
    // reaped before the next round, so two writers never share the file, and each new one has to
    // open what the last left behind.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 5000)(moments)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  // A full disk can still cut the last line short: the next open takes it back.
  { std::ofstream(file, std::ios::app) << R"({"time":"2026-12-23T10:00:00Z","serv)"; }
  FixedClock clock(1798020000);
  { FileAnalytics(file, clock).Event("App", json::object()); }
  std::ifstream in(file);
  int lines = 0;
  // With exceptions off, `parse` returns a discarded value for a bad line, so the failure message
  // can name the line and show it.
  for (std::string line; std::getline(in, line); ++lines)
    ASSERT_FALSE(json::parse(line, nullptr, false).is_discarded()) << "line " << lines + 1 << ": " << line;
  // More than the single event written after the torn tail, so the children did get lines into the
  // file.
  EXPECT_GT(lines, 1);
}

TEST(FileAnalytics, UnwritableFileFailsQuietly) {
  niso_test::TempDir dir;
  { std::ofstream(dir / "plain") << "x"; }
  FixedClock clock(0);
  // The parent of this path is a plain file, so it can be neither opened nor created. Construction
  // must still succeed, and the trouble shows only as a false result from `Event`.
  FileAnalytics analytics(dir / "plain/analytics.jsonl", clock);
  EXPECT_FALSE(analytics.Event("Share", json::object()));
}

TEST(RecordingAnalytics, RecordsAndFails) {
  RecordingAnalytics a;
  EventReportService& events = a;
  events.Event("VideoAds", {{"FREE_HINT", "3"}});
  ASSERT_EQ(a.events.size(), 1u);
  EXPECT_EQ(a.events[0].params["FREE_HINT"], "3");
  // One switch makes both the event call and the start of attribution report failure.
  a.fail = true;
  EXPECT_FALSE(events.Event("x", json::object()));
  EXPECT_FALSE(a.StartAttribution("id"));
}

// ---- notifications -------------------------------------------------------------------------------------

namespace {
// The group comes first because the channel names it. An `ASSERT` that fails in here leaves only
// this helper, and the test that called it goes on.
void RegisterMainChannel(ChannelNotificationScheduler& s) {
  ASSERT_TRUE(s.RegisterChannelGroup({"Main", "Main notifications"}));
  ASSERT_TRUE(s.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 3, "Main"}));
}
}  // namespace

TEST(DesktopNotifications, ScheduleReplaceCancelAndSurviveRestart) {
  niso_test::TempDir dir;
  FixedClock clock(1798020000);
  auto file = dir / "notifications.json";
  {
    DesktopNotifications n(file, clock);
    auto& channel = n.Channel();
    RegisterMainChannel(channel);
    channel.RequestPermission();
    EXPECT_EQ(channel.PermissionStatus(), PermissionState::Granted);
    ASSERT_TRUE(channel.Schedule({10, "channel_id", "🎁 هدیه روزانه", "جایزه امروز را از دست نده!", clock.NowUnix() + 86400}));
    clock.Advance(100);
    // A second daily bonus: exactly one pending 10, due a day after the second.
    ASSERT_TRUE(channel.Cancel(10));
    ASSERT_TRUE(channel.Schedule({10, "channel_id", "🎁 هدیه روزانه", "جایزه امروز را از دست نده!", clock.NowUnix() + 86400}));
    // Channel notifications take an absolute time, native ones a delay in minutes: 3 * 1440
    // minutes is three days, counted from the clock's time at this call.
    ASSERT_TRUE(n.Native().Schedule({30, "😍 بـازی نیسو", "نیسو خیلی وقته منتظرته 😍", 3 * 1440}));
    ASSERT_TRUE(n.Simple().Schedule({99, "t", "x", 60}));
    ASSERT_TRUE(n.Simple().Cancel(99));
    ASSERT_EQ(n.List().size(), 2u);
  }
  // A second object on the same file stands for a restart: everything checked from here on was
  // read back from disk.
  DesktopNotifications reopened(file, clock);
  auto list = reopened.List();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, 10);
  EXPECT_EQ(list[0].title, "🎁 هدیه روزانه");
  // The second schedule counts: 100 s after the start plus one day gives 1798106500. The cancelled
  // first one would have been due at 1798106400.
  EXPECT_EQ(list[0].fireTime, 1798020000 + 100 + 86400);
  EXPECT_EQ(list[0].backend, "channel");
  EXPECT_EQ(list[1].id, 30);
  EXPECT_EQ(list[1].fireTime, 1798020100 + 3 * 86400);
  // The file is the documented JSON.
  std::ifstream in(file);
  // Reads the file without the class, so a changed key name fails here even if the class could
  // still read its own output.
  json doc = json::parse(in);
  ASSERT_TRUE(doc.is_array());
  EXPECT_EQ(doc[0]["id"], 10);
  EXPECT_EQ(doc[0]["text"], "جایزه امروز را از دست نده!");
  EXPECT_EQ(doc[0]["fire_time"], 1798020000 + 100 + 86400);
}

TEST(DesktopNotifications, SameIdThroughAnotherBackendReplaces) {
  niso_test::TempDir dir;
  FixedClock clock(1000);
  DesktopNotifications n(dir / "notifications.json", clock);
  ASSERT_TRUE(n.Simple().Schedule({30, "a", "b", 600}));
  // Ids are shared by the backends, so the later call takes over id 30 with its title and its
  // time: 2 minutes after 1000 is 1120.
  ASSERT_TRUE(n.Native().Schedule({30, "c", "d", 2}));
  ASSERT_EQ(n.List().size(), 1u);
  EXPECT_EQ(n.Find(30)->title, "c");
  EXPECT_EQ(n.Find(30)->fireTime, 1000 + 120);
}

TEST(DesktopNotifications, FailingBackendsAndUnknownChannel) {
  niso_test::TempDir dir;
  FixedClock clock(0);
  DesktopNotifications n(dir / "notifications.json", clock);
  EXPECT_FALSE(n.Channel().Schedule({10, "channel_id", "t", "x", 60}));  // channel not registered
  RegisterMainChannel(n.Channel());
  n.SetFailing(DesktopNotifications::Backend::Channel, true);
  // The result tests false and carries a message, and a refused notification must not be left in
  // the list.
  auto r = n.Channel().Schedule({10, "channel_id", "t", "x", 60});
  EXPECT_FALSE(r);
  EXPECT_FALSE(r.error.empty());
  EXPECT_TRUE(n.List().empty());
  n.SetFailing(DesktopNotifications::Backend::Channel, false);
  EXPECT_TRUE(n.Channel().Schedule({10, "channel_id", "t", "x", 60}));
}

TEST(DesktopNotifications, DueNotificationsReachTheReceivedHook) {
  niso_test::TempDir dir;
  FixedClock clock(0);
  DesktopNotifications n(dir / "notifications.json", clock);
  RegisterMainChannel(n.Channel());
  std::vector<ReceivedNotification> got;
  // The hook is set on the channel backend, and it receives notifications when `DeliverDue` is
  // called, not when the clock moves.
  n.Channel().SetReceivedHook([&](const ReceivedNotification& r) { got.push_back(r); });
  n.Channel().Schedule({10, "channel_id", "t", "x", 60});
  n.Simple().Schedule({30, "t2", "x2", 3600});
  // Due at 60: nothing is delivered at 59, and at exactly 60 it is, so the limit is inclusive. The
  // delivered entry leaves the list, and the later one stays.
  clock.Advance(59);
  EXPECT_EQ(n.DeliverDue(), 0);
  clock.Advance(1);
  EXPECT_EQ(n.DeliverDue(), 1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id, 10);
  EXPECT_EQ(got[0].channel, "channel_id");
  EXPECT_EQ(n.List().size(), 1u);
}

TEST(DesktopNotifications, CorruptFileStartsEmpty) {
  niso_test::TempDir dir;
  { std::ofstream(dir / "notifications.json") << "{not json"; }
  FixedClock clock(0);
  DesktopNotifications n(dir / "notifications.json", clock);
  EXPECT_TRUE(n.List().empty());
  // A file that cannot be parsed must not block new notifications either.
  EXPECT_TRUE(n.Simple().Schedule({1, "a", "b", 5}));
  EXPECT_EQ(n.List().size(), 1u);
}

TEST(DesktopNotifications, AnEntryWithAFieldOfTheWrongKindIsDropped) {
  niso_test::TempDir dir;
  {
    // Entries 2 to 5 each hold one field of the wrong type: a number as title, a string as time,
    // an array as channel, a null text. Each costs only its own entry, and the sound one before
    // them is kept.
    std::ofstream(dir / "notifications.json") << R"([{"id": 1, "title": "a", "text": "b", "fire_time": 5, "backend": "simple"},
      {"id": 2, "title": 5}, {"id": 3, "fire_time": "soon"}, {"id": 4, "channel": []}, {"id": 5, "text": null}])";
  }
  FixedClock clock(0);
  DesktopNotifications n(dir / "notifications.json", clock);
  ASSERT_EQ(n.List().size(), 1u);
  EXPECT_EQ(n.List()[0].id, 1);
  EXPECT_EQ(n.List()[0].fireTime, 5);
}

TEST(FakeNotifications, FallbackChainCanBeExercised) {
  FakeChannelScheduler first;
  FakeSimpleScheduler second;
  FakeNativeScheduler third;
  // Each fake has its own switch, so a test can choose which link of a chain gives way. The test
  // makes the three calls itself, in order.
  first.fail = true;
  second.fail = true;
  EXPECT_FALSE(first.Schedule({10, "channel_id", "t", "x", 1}));
  EXPECT_FALSE(second.Schedule({10, "t", "x", 1}));
  EXPECT_TRUE(third.Schedule({10, "t", "x", 1440}));
  // The fake keeps the request by id with its delay still in minutes, not turned into a fire time.
  EXPECT_EQ(third.scheduled.at(10).delayMinutes, 1440);
}

TEST(DesktopPush, FixedTokenTopicsAndMessages) {
  DesktopPush push;
  std::string status;
  EXPECT_TRUE(push.CheckDependencies(status));
  EXPECT_EQ(status, "Available");
  push.SetAutoInitEnabled(true);
  std::string token, hookToken;
  push.SetTokenHook([&](const std::string& t) { hookToken = t; });
  // The token arrives before the call returns, both through the callback given here and through
  // the hook set earlier, so it can be checked on the next line.
  EXPECT_TRUE(push.RequestToken([&](const std::string& t) { token = t; }));
  EXPECT_EQ(token, DesktopPush::kToken);
  EXPECT_EQ(hookToken, DesktopPush::kToken);
  EXPECT_TRUE(push.Subscribe("news"));
  EXPECT_TRUE(push.Subscribe("offers"));
  EXPECT_TRUE(push.Unsubscribe("news"));
  EXPECT_EQ(push.Topics(), (std::set<std::string, std::less<>>{"offers"}));
  PushMessage got;
  push.SetMessageHook([&](const PushMessage& m) { got = m; });
  push.Deliver({"sender", "m1", {{"k", "v"}}});
  EXPECT_EQ(got.messageId, "m1");
  EXPECT_EQ(got.data.at("k"), "v");
}

// ---- share ---------------------------------------------------------------------------------------------

TEST(DesktopShareSheet, CopiesTextAndToasts) {
  niso_test::TempDir dir;
  std::vector<std::string> clipboard, toasts;
  // The first hook stands for the clipboard and reports whether the copy worked; the second is
  // told of the share.
  DesktopShareSheet sheet([&](const std::string& t) { clipboard.push_back(t); return true; },
                          [&](const ShareRequest& shared) { toasts.push_back(shared.imagePath); });
  auto png = dir / "GameLogo1.png";
  { std::ofstream(png) << "\x89PNG"; }
  ShareRequest request{"ببین این بازی 😍 https://example", "بازی نیسو برای دوستانت ارسال کن", "بازی نیسو", png.string(), ""};
  EXPECT_TRUE(sheet.Share(request));
  ASSERT_EQ(clipboard.size(), 1u);
  EXPECT_EQ(clipboard[0], request.text);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0], png.string());
  EXPECT_EQ(sheet.LastText(), request.text);
  EXPECT_EQ(sheet.ClipboardText(), request.text);
  EXPECT_EQ(sheet.LastImagePath(), png.string());

  // A missing image fails the share before anything else happens: the count stays at 1 and the
  // clipboard hook is not called again.
  request.imagePath = (dir / "missing.png").string();
  EXPECT_FALSE(sheet.Share(request));
  EXPECT_EQ(sheet.ShareCount(), 1);
  EXPECT_EQ(clipboard.size(), 1u);
}

TEST(DesktopShareSheet, ClipboardFailureIsAFailedShare) {
  DesktopShareSheet sheet([](const std::string&) { return false; }, nullptr);
  EXPECT_FALSE(sheet.Share({"text", "", "", "", ""}));
  // A missing clipboard hook is not a failure, unlike one that returns false: the share succeeds
  // and its text is still remembered.
  DesktopShareSheet noHooks(nullptr, nullptr);
  EXPECT_TRUE(noHooks.Share({"text", "", "", "", ""}));
  EXPECT_EQ(noHooks.LastText(), "text");
}

TEST(RecordingShareSheet, Records) {
  RecordingShareSheet sheet;
  EXPECT_TRUE(sheet.Share({"a", "b", "c", "d.png", "org.telegram.messenger"}));
  sheet.fail = true;
  EXPECT_FALSE(sheet.Share({"a", "", "", "", ""}));
  // The failed share is not recorded, so one entry remains.
  ASSERT_EQ(sheet.shares.size(), 1u);
  EXPECT_EQ(sheet.shares[0].targetPackage, "org.telegram.messenger");
}

// ---- device --------------------------------------------------------------------------------------------

struct LinkCase {
  const char* url;
  bool allowed;
};

// GoogleTest finds this by its name and argument type and uses it to show a failing case as its
// link and expected outcome instead of raw bytes.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << '"' << c.url << "\" -> " << (c.allowed ? "open" : "refuse"); }

class LinkFilter : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkFilter, OnlyHttpHttpsAndMarketOpen) {
  const auto& c = GetParam();
  EXPECT_EQ(IsAllowedLink(c.url), c.allowed) << c.url;
  std::vector<std::string> opened;
  // The opener accepts whatever it gets, so a refusal can come only from the device's own check.
  // Recording the calls shows that a refused link never reaches it. The fake must decide alike, or
  // tests using it would pass links that the real device refuses.
  DesktopDevice device({}, {[&](const std::string& u) { opened.push_back(u); return true; }, nullptr, nullptr});
  EXPECT_EQ(device.OpenLink(c.url), c.allowed) << c.url;
  EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
  FakeDevice fake;
  EXPECT_EQ(fake.OpenLink(c.url), c.allowed) << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LinkFilter,
    ::testing::Values(LinkCase{"http://example.com/", true}, LinkCase{"https://cafebazaar.ir/app/x/", true},
                      LinkCase{"market://details?id=x", true}, LinkCase{"HTTPS://EXAMPLE.COM", true},
                      LinkCase{"Http://example.com/a?b=c#d", true}, LinkCase{"MARKET://details?id=x", true},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"JavaScript://%0aalert(1)", false},
                      LinkCase{"file:///etc/passwd", false}, LinkCase{"FILE:///etc/passwd", false},
                      LinkCase{"example.com", false}, LinkCase{"www.example.com/path", false},
                      LinkCase{"", false}, LinkCase{"://example.com", false}, LinkCase{"http:example.com", false},
                      LinkCase{"http://", false}, LinkCase{" https://example.com", false},
                      LinkCase{"https://exa mple.com", false}, LinkCase{"https://a\nb", false},
                      LinkCase{"intent://scan/#Intent;scheme=zxing;end", false}, LinkCase{"tel:123", false},
                      LinkCase{"bazaar://details?id=x", false}, LinkCase{"httpx://example.com", false}),
    [](const ::testing::TestParamInfo<LinkCase>& info) {
      // Test names may hold only letters, digits and underscores, so the link cannot serve as one.
      // The index keeps them unique: the first row becomes `Open0` and the seventh `Refuse6`.
      return std::string(info.param.allowed ? "Open" : "Refuse") + std::to_string(info.index);
    });

// The one mail link that opens is the build's own support address, written out exactly; a mail link
// from anywhere else, or one that carries more than the address, opens nothing.
TEST(LinkFilterMail, OnlyTheSupportAddressOpens) {
  constexpr const char* kAddress = "support@niso.example.com";
  struct Case {
    const char* url;
    const char* address;
    bool allowed;
  };
  // The link has to equal `mailto:` plus the configured address to the letter, so an upper-case
  // scheme fails here though it passes for web links. Matching is not enough either: an address
  // with a query, without a dot in its domain or with nothing before the `@` is refused even when
  // the link repeats it. Web links open whatever the address.
  for (const Case& c : {Case{"mailto:support@niso.example.com", kAddress, true},
                        Case{"mailto:support@niso.example.com", "", false},
                        Case{"mailto:other@niso.example.com", kAddress, false},
                        Case{"mailto:support@niso.example.com?subject=x", kAddress, false},
                        Case{"mailto:support@niso.example.com,a@b.com", kAddress, false},
                        Case{"MAILTO:support@niso.example.com", kAddress, false},
                        Case{"mailto:", "", false},
                        Case{"mailto:a@b.com?cc=c@d.com", "a@b.com?cc=c@d.com", false},
                        Case{"mailto:a@b", "a@b", false},
                        Case{"mailto:@b.com", "@b.com", false},
                        Case{"https://example.com/", kAddress, true}}) {
    SCOPED_TRACE(std::string(c.url) + " with " + c.address);
    EXPECT_EQ(IsAllowedLink(c.url, c.address), c.allowed);
    DesktopDevice::Config config;
    // The device takes the address from its configuration and must reach the same verdict as the
    // bare function.
    config.supportEmail = c.address;
    std::vector<std::string> opened;
    DesktopDevice device(config, {[&](const std::string& u) { opened.push_back(u); return true; }, nullptr, nullptr});
    EXPECT_EQ(device.OpenLink(c.url), c.allowed);
    EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u);
  }
  EXPECT_FALSE(IsAllowedLink("mailto:support@niso.example.com")) << "no address, no mail link";
}

TEST(DesktopDevice, CountryFromOptionThenLocale) {
  ::setenv("LC_ALL", "fa_IR.UTF-8", 1);
  // The configured country wins over the locale set above and is returned as written, in lower
  // case.
  DesktopDevice fromOption({"de", false, {}, "p"}, {});
  EXPECT_EQ(fromOption.CountryCode(), "de");
  DesktopDevice fromLocale({}, {});
  EXPECT_EQ(fromLocale.CountryCode(), "IR");
  ::unsetenv("LC_ALL");
  ::setenv("LANG", "en_US.UTF-8", 1);
  // The same object now gives another answer, so the locale is read at each call and not kept from
  // construction. `LANG` counts here because `LC_ALL` has been removed.
  EXPECT_EQ(fromLocale.CountryCode(), "US");
  ::setenv("LANG", "C.UTF-8", 1);
  // This locale names no region, which gives an empty code and not an error.
  EXPECT_EQ(fromLocale.CountryCode(), "");
  ::unsetenv("LANG");
  EXPECT_EQ(fromLocale.CountryCode(), "");
  // The part after `@` is left out of the region.
  EXPECT_EQ(DesktopDevice::RegionOfLocale("fa_IR@calendar=persian"), "IR");
  EXPECT_EQ(DesktopDevice::RegionOfLocale("POSIX"), "");
}

TEST(DesktopDevice, NetworkPackagesToastQuit) {
  std::vector<std::string> toasts;
  int quits = 0;
  DesktopDevice::Config config;
  config.installedPackages = {"com.instagram.android"};
  // The hooks are the link opener, the toast and the quit action, in that order. The opener is
  // null here, which is why even an allowed link reports false at the end.
  DesktopDevice device(config, {nullptr, [&](const std::string& t) { toasts.push_back(t); }, [&] { ++quits; }});
  EXPECT_TRUE(device.NetworkReachable());
  // Reachability follows this switch and asks no real network.
  device.SetOffline(true);
  EXPECT_FALSE(device.NetworkReachable());
  EXPECT_TRUE(device.IsPackageInstalled("com.instagram.android"));
  EXPECT_FALSE(device.IsPackageInstalled("com.whatsapp"));
  device.ShowToast("سلام");
  device.Quit();
  EXPECT_EQ(toasts, std::vector<std::string>{"سلام"});
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(device.OpenLink("https://example.com"));  // no opener hook: nothing opens
}

TEST(DesktopDevice, ConfigFromSettings) {
  BuildSettings settings;
  // The three settings keys must each reach the device: the package list, the country, and the
  // offline flag, which turns up inverted as reachability.
  settings.Merge(json{{"installed_packages", {"a.b"}}, {"country", "IR"}, {"offline", true}});
  DesktopDevice device(DesktopDevice::ConfigFrom(settings), {});
  EXPECT_TRUE(device.IsPackageInstalled("a.b"));
  EXPECT_EQ(device.CountryCode(), "IR");
  EXPECT_FALSE(device.NetworkReachable());
}
