// The daily challenge's menu side in the real program headless, on a fixed clock: the button, the
// panel's day and the one fee of the entry, however often it is pressed; no entry before the day's
// record is ready, and the day by the server's date.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "app/challenge/challenge_button_view.h"
#include "app/challenge/challenge_panel_view.h"
#include "niso_run.h"
#include "support/dated_config_server.h"
#include "support/loopback_server.h"
#include "support/store_file.h"
#include "support/time_zone.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using niso_test::IsoUtc;

// 2026-12-24 03:00 UTC, and 11 March 2019, the calendar's first day.
constexpr std::int64_t kNow = 1798081200;
constexpr std::int64_t kFirstDay = 1552262400;
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kTenYears = 3653 * kDay;
// The entry's centre in canvas units: the panel's paper is centred, the entry 330 below it.
constexpr const char* kEntryPress = "pointer down 360 970\npointer up 360 970\n";

// The calendar's day of a moment in UTC, the tests' time zone.
int CalendarDay(std::int64_t unixSeconds) { return static_cast<int>((unixSeconds - kFirstDay) / kDay) + 1; }
std::string DayText(std::int64_t unixSeconds) { return "روز " + std::to_string(CalendarDay(unixSeconds)); }

class ChallengeMenuFlow : public niso_test::NisoTest {
 protected:
  // A player past running level 32 who has seen the challenge's first-time panel.
  void SetUp() override {
    NisoTest::SetUp();
    const json record = {{"lastCh", 2}, {"lastLv", 5}, {"curCh", 2}, {"curLv", 5}, {"allLv", 40}, {"lalv", 40}};
    ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}, {"cht_name", "{ }"}}));
  }
  json Dump(const std::string& name) { return niso_test::LoadJson(dir / name); }
  static json Saved(const json& snap, const char* key) {
    return json::parse(snap["store"].value(key, std::string("{}")));
  }

  niso_test::ScopedTimeZone zone{"UTC"};
};

TEST_F(ChallengeMenuFlow, ThePanelShowsTheDayAndTheEntryChargesOnceForTheDaysChallenge) {
  const std::string button = ChallengeButtonView::kButton, start = ChallengePanelView::kStart;
  const std::string press = kEntryPress;
  const niso_test::Result r =
      Niso("wait 3\nuntil " + button + " 5\ntap " + button + "\nwait 0.5\ndump " + (dir / "panel.json").string() +
               "\ntap " + start + "\n" + press + "wait 3\ndump " + (dir / "entered.json").string() + "\n",
           "--headless --country ir --seed 3 --offline --now " + std::to_string(kNow));
  ASSERT_EQ(r.status, 0) << r.output;

  const int day = static_cast<int>((kNow - kFirstDay) / 86400) + 1;
  const int k = (day - 1) % 270;  // 27 challenge files of ten levels
  const json panel = Dump("panel.json");
  EXPECT_EQ(panel["challengeMenu"]["open"], true);
  EXPECT_EQ(panel["challengeMenu"]["day"], "روز " + std::to_string(day));
  EXPECT_EQ(panel["challengeMenu"]["points"], "0/0");
  const json record = json::parse(panel["store"]["cht_name"].get<std::string>());
  EXPECT_EQ(record["id"]["x"], k / 10 + 1);
  EXPECT_EQ(record["id"]["y"], k % 10 + 1);
  EXPECT_EQ(panel["coins"], 300);

  const json entered = Dump("entered.json");
  EXPECT_EQ(entered["scene"], "Level");
  EXPECT_EQ(entered["coins"], 270);
  const json tag = json::parse(entered["store"]["ch_tag"].get<std::string>());
  EXPECT_EQ(tag["re_coins"], 1);
  EXPECT_EQ(tag["re_today"], 1);
  EXPECT_EQ(tag["re_today_pay"], 1);
}

// With a host that never answers, the server's time, then the day's bonus and only then the day's
// record wait for the hosts' time limits, while the button shows from the start.
TEST_F(ChallengeMenuFlow, BeforeTheDaysRecordIsReadyNoEntryOpensAndNothingIsCharged) {
  // Each request is held until the test ends.
  LoopbackServer* self = nullptr;
  LoopbackServer host([&self](httplib::Server& s) {
    s.Get(R"(/.*)", [&self](const httplib::Request&, httplib::Response&) { self->Hold(std::chrono::minutes(1)); });
  });
  self = &host;
  const std::string button = ChallengeButtonView::kButton;
  const niso_test::Result r = Niso("until " + button + " 5\nwait 2\ntap " + button + "\nwait 0.5\ndump " +
                                       (dir / "tapped.json").string() + "\n" + kEntryPress + "wait 1\ndump " +
                                       (dir / "end.json").string() + "\n",
                                   "--headless --country ir --seed 3 --host " + host.Url("/") + " --now " + IsoUtc(kNow));
  ASSERT_EQ(r.status, 0) << r.output;

  const json tapped = Dump("tapped.json");
  EXPECT_EQ(tapped["config"]["source"], "") << "the hosts are still waited for";
  EXPECT_FALSE(tapped["challengeMenu"]["open"].get<bool>());
  // After a press where the panel's entry would be.
  const json end = Dump("end.json");
  EXPECT_EQ(end["coins"], 300);
  EXPECT_EQ(end["scene"], "Menu");
  EXPECT_EQ(Saved(end, "ch_tag").value("re_coins", 0), 0);
  EXPECT_EQ(Saved(end, "ch_tag").value("re_today", 0), 0);
}

// The device clock moved forward or back changes no day while the server answers: the day's points
// stay with a clock run ahead, and a record dated on a later day than the server's is replaced.
TEST_F(ChallengeMenuFlow, TheDayFollowsTheServersDateAndARecordOfALaterDayIsReplaced) {
  niso_test::DatedConfigServer server(fs::path(NISO_SOURCE_DIR) / "server/niso", kNow);
  // The day's bonus taken: it holds the menu while it is on screen.
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"dtr", "2100-01-01T00:00:00Z"}}));
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", niso_test::WelcomeRead(NISO_SOURCE_DIR)));
  const std::string button = ChallengeButtonView::kButton;
  const auto panel = [&](std::int64_t serverDate, std::int64_t device) {
    server.date = serverDate;
    const niso_test::Result r = Niso("until " + button + " 5\nwait 3\ntap " + button + "\nwait 0.5\ndump " +
                                         (dir / "panel.json").string() + "\n",
                                     "--headless --country ir --seed 3 --host " + server.Url() + " --now " +
                                         IsoUtc(device));
    EXPECT_EQ(r.status, 0) << r.output;
    const json snap = Dump("panel.json");
    EXPECT_EQ(snap["config"]["source"], "primary");
    EXPECT_TRUE(snap["challengeMenu"]["open"].get<bool>());
    return snap;
  };

  json record = Saved(panel(kNow, kNow), "cht_name");
  record["points"] = 40;
  record["max_points"] = 200;
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"cht_name", record.dump()}}));
  struct Start {
    const char* name;
    std::int64_t date, device;
  };
  for (const Start& start : {Start{"the device three days on", kNow + 3600, kNow + 3 * kDay},
                             Start{"the device ten years on", kNow + 7200, kNow + kTenYears}}) {
    const json snap = panel(start.date, start.device);
    EXPECT_EQ(snap["challengeMenu"]["day"], DayText(kNow)) << start.name << ": the server's day";
    EXPECT_EQ(snap["challengeMenu"]["points"], "40/200") << start.name << ": the same day, its best kept";
  }

  // What a start with the device ten years ahead saved before: that day's own challenge.
  const int later = CalendarDay(kNow + kTenYears) - 1;
  record["date"] = IsoUtc(kNow + kTenYears);
  record["id"] = {{"x", later % 270 / 10 + 1}, {"y", later % 10 + 1}};
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"cht_name", record.dump()}}));
  const json replaced = panel(kNow + 3 * 3600, kNow + 3 * 3600);
  EXPECT_EQ(replaced["challengeMenu"]["day"], DayText(kNow));
  EXPECT_EQ(replaced["challengeMenu"]["points"], "0/0");
  const int today = CalendarDay(kNow) - 1;
  EXPECT_EQ(Saved(replaced, "cht_name")["id"], (json{{"x", today % 270 / 10 + 1}, {"y", today % 10 + 1}}));
}

}  // namespace
