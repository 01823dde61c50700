// The daily bonus of the real program headless, against an in-process server whose Date the test
// sets: once a server day, whatever the device clock says, and one chest only.
#include <signal.h>

#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "app/core/message_panel_view.h"
#include "app/rewards/daily_bonus_view.h"
#include "app/rewards/prize_wheel_view.h"
#include "platform/sim/sim_ad_overlay.h"
#include "play_session.h"
#include "support/dated_config_server.h"
#include "support/store_file.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using niso_test::IsoUtc;

constexpr std::int64_t kDay = 24 * 3600;
// 2030-03-10 23:00 UTC: the next bonus is due at 23:00 the next day, not at midnight.
constexpr std::int64_t kServerDay = 1899414000;

bool Shown(const json& snap, const std::string& name) {
  for (const auto& active : snap["active"])
    if (active == name) return true;
  return false;
}

// The maker's configuration files from the source tree, with the Date the test chose.
class DailyBonusFlow : public niso_test::PlaySession {
 protected:
  void SetUp() override {
    PlaySession::SetUp();
    server = std::make_unique<niso_test::DatedConfigServer>(fs::path(NISO_SOURCE_DIR) / "server/niso", kServerDay);
  }

  // A player past the first levels (running level 9), every tutorial and the welcome dialog seen: the
  // dialog would otherwise open once the bonus closes, as soon as the message file arrives.
  void PastTheFirstLevels() {
    const json record = {{"lastCh", 1}, {"lastLv", 9}, {"curCh", 1}, {"curLv", 9}, {"allLv", 9}, {"lalv", 9}};
    json keys = niso_test::WelcomeRead(NISO_SOURCE_DIR);
    keys.update({{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}});
    ASSERT_TRUE(niso_test::WriteKeys(dir / "data", keys));
  }

  // One run of the menu on the server day `date` and the device clock `now`; the snapshot at its end.
  json Run(std::int64_t date, std::int64_t now, const std::string& script) {
    server->date = date;
    const std::string end = (dir / "end.json").string();
    const niso_test::Result r = Niso(script + "dump " + end + "\n",
                                     "--headless --country ir --seed 3 --host " + server->Url() + " --now " + IsoUtc(now));
    EXPECT_EQ(r.status, 0) << r.output;
    return niso_test::LoadJson(end);
  }

  std::string Chest(int i) const { return DailyBonusView::kChest + std::to_string(i); }

  std::unique_ptr<niso_test::DatedConfigServer> server;
};

TEST_F(DailyBonusFlow, OneChestPaysOncePerServerDay) {
  PastTheFirstLevels();
  const std::string before = (dir / "before.json").string();
  const json paid = Run(kServerDay, kServerDay, "until " + Chest(0) + " 15\ndump " + before + "\ntap " + Chest(1) +
                                                     "\ntap " + Chest(2) + "\nwait 4\n");
  const json open = niso_test::LoadJson(before);
  ASSERT_TRUE(open["daily"]["open"].get<bool>());
  EXPECT_EQ(open["daily"]["dbc"], 0);
  const int coins = paid["coins"].get<int>() - open["coins"].get<int>();
  EXPECT_GE(coins, 15);
  EXPECT_LE(coins, 99);
  EXPECT_EQ(paid["daily"]["dbc"], 1);
  EXPECT_EQ(paid["daily"]["dtr"], IsoUtc(kServerDay + kDay)) << "a rolling day of server time";
  EXPECT_FALSE(Shown(paid, Chest(1))) << "the tapped chest opened";
  EXPECT_EQ(paid["daily"]["paid"], "+" + std::to_string(coins)) << "its coin says what it paid";
  EXPECT_TRUE(Shown(paid, Chest(2))) << "the second tap opened nothing";

  // The device clock a week on changes nothing: the server's day decides.
  const json sameDay = Run(kServerDay + kDay - 60, kServerDay + 7 * kDay, "wait 6\n");
  EXPECT_FALSE(sameDay["daily"]["open"].get<bool>()) << "once a server day";
  EXPECT_EQ(sameDay["coins"], paid["coins"]);
  EXPECT_EQ(sameDay["daily"]["dbc"], 1);

  const json nextDay = Run(kServerDay + kDay, kServerDay - 7 * kDay, "until " + Chest(0) + " 15\n");
  EXPECT_TRUE(nextDay["daily"]["open"].get<bool>()) << "due again a server day later";
}

// The extra chance after a chest: a video watched to its end opens the three chests again, and the
// second chest pays without counting as a second day's bonus; its OK closes the panel.
TEST_F(DailyBonusFlow, TheExtraChancePlaysItsVideoAndOpensTheChestsAgain) {
  PastTheFirstLevels();
  const std::string chest = (dir / "chest.json").string(), again = (dir / "again.json").string();
  const std::string close = platform::SimAdOverlay::kCloseName;
  const json end = Run(kServerDay, kServerDay,
                       "until " + Chest(0) + " 15\ntap " + Chest(0) + "\nwait 4\ndump " + chest + "\ntap " +
                           DailyBonusView::kAgain + "\nuntil " + close + " 5\nwait 6\ntap " + close +
                           "\nwait 0.5\nuntil " +
                           Chest(1) + " 5\ndump " + again + "\ntap " + Chest(1) + "\nwait 4\ntap " +
                           DailyBonusView::kOk + "\nwait 1\n");
  const json first = niso_test::LoadJson(chest), reopened = niso_test::LoadJson(again);
  EXPECT_EQ(first["daily"]["dbc"], 1);
  EXPECT_TRUE(Shown(reopened, Chest(0)) && Shown(reopened, Chest(2))) << "all three chests are closed again";
  EXPECT_EQ(reopened["daily"]["paid"], "") << "the first chest's coin is gone";
  EXPECT_EQ(reopened["coins"], first["coins"]) << "the video itself pays nothing";
  EXPECT_EQ(reopened["ads"]["videosWatched"], 1);
  const int second = end["coins"].get<int>() - reopened["coins"].get<int>();
  EXPECT_GE(second, 15);
  EXPECT_LE(second, 99);
  EXPECT_EQ(end["daily"]["dbc"], 1) << "one day's bonus";
  EXPECT_EQ(end["daily"]["dtr"], IsoUtc(kServerDay + kDay));
  EXPECT_FALSE(end["daily"]["open"].get<bool>()) << "closed by its OK";
  EXPECT_FALSE(Shown(end, DailyBonusView::kPanel));
}

TEST_F(DailyBonusFlow, NoBonusWithoutAServerDateNorAtLevelSeven) {
  PastTheFirstLevels();
  const std::string end = (dir / "offline.json").string();
  const niso_test::Result r = Niso("wait 6\ndump " + end + "\n", "--headless --country ir --offline");
  ASSERT_EQ(r.status, 0) << r.output;
  const json offline = niso_test::LoadJson(end);
  EXPECT_FALSE(offline["daily"]["open"].get<bool>()) << "no bonus dated by a missing server answer";
  EXPECT_EQ(offline["daily"]["dtr"], "");

  const json record = {{"lastCh", 1}, {"lastLv", 7}, {"curCh", 1}, {"curLv", 7}, {"allLv", 7}, {"lalv", 7}};
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()}}));
  const json seventh = Run(kServerDay, kServerDay, "wait 6\n");
  EXPECT_EQ(seventh["config"]["source"], "primary") << "the server answered";
  EXPECT_FALSE(seventh["daily"]["open"].get<bool>()) << "not before running level 8";
}

// A server Date in the year 9999 would make the next moment the year 10000, which reads as no date,
// so the earliest: a chest on every start. Such a Date is no server time, and a saved moment that does
// not read is not due; it is set a server day on, so the bonus comes back.
TEST_F(DailyBonusFlow, AServerDateInTheYear9999PaysNothingAndAnUnreadableMomentIsNotDue) {
  PastTheFirstLevels();
  constexpr std::int64_t kLastSecondOf9999 = 253402300799;
  for (int start = 1; start <= 2; ++start) {
    const json run = Run(kLastSecondOf9999, kServerDay, "wait 6\n");
    EXPECT_FALSE(run["daily"]["open"].get<bool>()) << "start " << start;
    EXPECT_EQ(run["config"]["serverDate"], "") << "start " << start << ": no server time";
    EXPECT_EQ(run["coins"], 300) << "start " << start;
    EXPECT_EQ(run["daily"]["dtr"], "") << "start " << start;
  }

  // What such a Date left saved before.
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"dtr", "10000-01-01T23:59:59Z"}, {"dbc", 1}}));
  const json unreadable = Run(kServerDay, kServerDay, "wait 6\n");
  EXPECT_FALSE(unreadable["daily"]["open"].get<bool>()) << "not due";
  EXPECT_EQ(unreadable["coins"], 300);
  EXPECT_EQ(unreadable["daily"]["dtr"], IsoUtc(kServerDay + kDay));
  EXPECT_EQ(unreadable["daily"]["dbc"], 1);
  const json nextDay = Run(kServerDay + kDay, kServerDay + kDay, "until " + Chest(0) + " 15\n");
  EXPECT_TRUE(nextDay["daily"]["open"].get<bool>()) << "due again a server day later";
}

// The sector under the pointer at `angle`: the one whose centre is at most half a sector away.
int SectorUnderThePointer(double angle, int sectors) {
  const double sector = 360.0 / sectors;
  for (int k = 0; k < sectors; ++k)
    if (std::abs(std::remainder(angle - k * sector, 360.0)) <= sector / 2) return k;
  return -1;
}

// The level screen's bonus is the wheel: a player who enters a level before the server has answered
// gets it there.
TEST_F(DailyBonusFlow, TheLevelScreensWheelPaysTheSectorItStopsOnAndSpinsOnceMoreForAVideo) {
  PastTheFirstLevels();
  // Long enough for a slow (sanitized) run to reach the level first, short of the primary host's
  // six-second limit.
  server->answerDelay = std::chrono::milliseconds{5000};
  const auto dump = [this](const char* name) { return "dump " + (dir / name).string() + "\n"; };
  const std::string start = std::string("tap ") + PrizeWheelView::kStart + "\nuntil " + MessagePanelView::kOk + " 10\nwait 1\n";
  const std::string close = std::string("tap ") + platform::SimAdOverlay::kCloseName + "\n";
  const json end = Run(kServerDay, kServerDay,
                       "wait 2.2\ntap PlayButton\nuntil " + std::string(PrizeWheelView::kStart) + " 10\n" +
                           dump("ready.json") + start + dump("first.json") + "answer ok\nwait 1\n" +
                           dump("offer.json") + "answer ok\nuntil " + platform::SimAdOverlay::kCloseName +
                           " 5\nwait 6\n" + close + "wait 2\nanswer ok\nwait 0.5\n" + start +
                           dump("second.json") + "answer ok\nwait 2\n");
  const json ready = niso_test::LoadJson(dir / "ready.json");
  ASSERT_EQ(ready["scene"], "Level");
  ASSERT_TRUE(ready["daily"]["open"].get<bool>());
  const json& labels = ready["wheel"]["labels"];
  ASSERT_EQ(labels.size(), 12u);

  int coins = ready["coins"];
  for (const char* spin : {"first.json", "second.json"}) {
    SCOPED_TRACE(spin);
    const json stopped = niso_test::LoadJson(dir / spin);
    const json& wheel = stopped["wheel"];
    EXPECT_FALSE(wheel["spinning"].get<bool>());
    const int sector = wheel["sector"];
    EXPECT_EQ(sector, SectorUnderThePointer(wheel["angle"].get<double>(), 12)) << wheel["angle"];
    ASSERT_GE(sector, 0);
    const int paid = std::stoi(labels[sector].get<std::string>());
    EXPECT_EQ(wheel["coins"], paid);
    EXPECT_EQ(stopped["coins"].get<int>(), coins + paid) << "exactly the sector's coins";
    EXPECT_EQ(stopped["dialog"]["id"], "PrizeWheel_Reward");
    coins = stopped["coins"];
    // Only the first spin is the day's bonus.
    EXPECT_EQ(stopped["daily"]["dbc"], 1);
    EXPECT_EQ(stopped["daily"]["dtr"], IsoUtc(kServerDay + kDay));
  }
  EXPECT_EQ(niso_test::LoadJson(dir / "offer.json")["dialog"]["id"], "RestartPrizeWheel");
  EXPECT_EQ(end["ads"]["videosWatched"], 1);
  EXPECT_EQ(end["coins"], coins);
  EXPECT_EQ(end["daily"]["dbc"], 1);
  EXPECT_FALSE(end["daily"]["open"].get<bool>()) << "no third spin: the wheel is left";
  EXPECT_FALSE(end["dialog"]["open"].get<bool>()) << end["dialog"];
}

// A player who meets the free-hint tutorial as the level opens reads it before the wheel covers it.
TEST_F(DailyBonusFlow, TheWheelWaitsForTheTutorialOfTheLevelToClose) {
  const json record = {{"lastCh", 1}, {"lastLv", 9}, {"curCh", 1}, {"curLv", 9}, {"allLv", 9}, {"lalv", 9}};
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()}, {"tut", 2}}));
  server->answerDelay = std::chrono::milliseconds{5000};
  const std::string held = (dir / "held.json").string();
  const json end = Run(kServerDay, kServerDay,
                       "wait 2.2\ntap PlayButton\nwait 8\ndump " + held + "\ntap Canvas/Tutorial_4/Close\nuntil " +
                           std::string(PrizeWheelView::kStart) + " 5\n");
  const json tutorial = niso_test::LoadJson(held);
  ASSERT_EQ(tutorial["scene"], "Level");
  EXPECT_EQ(tutorial["tutorial"], 4);
  EXPECT_EQ(tutorial["config"]["source"], "primary") << "the server has answered: the bonus is due";
  EXPECT_FALSE(tutorial["daily"]["open"].get<bool>()) << "no wheel over the tutorial";
  EXPECT_EQ(end["tutorial"], -1);
  EXPECT_TRUE(end["daily"]["open"].get<bool>());
  EXPECT_TRUE(Shown(end, PrizeWheelView::kStart));
}

// The game killed with SIGKILL at moments spread over the chest's opening, from the panel's showing
// on: whatever the moment, the next start finds the chest paid with its day marked, or neither and
// the panel offered again; a chest is never paid twice.
TEST_F(DailyBonusFlow, AKillAroundTheChestsPaymentNeitherPaysTwiceNorLosesIt) {
  constexpr int kRounds = 16;
  const std::string take = "until " + Chest(0) + " 15\ntap " + Chest(0) + "\nwait 4\n";
  const std::string flags = "--headless --country ir --seed 3 --host " + server->Url() + " --now " + IsoUtc(kServerDay);
  const auto command = [&](const fs::path& data, const std::string& script) {
    const fs::path file = data.string() + ".txt";
    std::ofstream(file) << script;
    return std::string(NISO_BINARY) + " " + flags + " --script " + file.string() + " --data-dir " + data.string();
  };
  const auto look = [&](const fs::path& data) {
    const std::string dump = (dir / "look.json").string();
    const niso_test::Result r = niso_test::RunCommand(command(data, "wait 6\ndump " + dump + "\n"));
    EXPECT_EQ(r.status, 0) << r.output;
    return niso_test::LoadJson(dump);
  };

  const auto player = [](const fs::path& data) {
    const json record = {{"lastCh", 1}, {"lastLv", 9}, {"curCh", 1}, {"curLv", 9}, {"allLv", 9}, {"lalv", 9}};
    // A fresh install: 300 coins.
    return niso_test::WriteKeys(data, {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}});
  };
  constexpr const char* kMark = "[DailyBonus] due";
  // How long a run goes on once the panel shows, here and now: the kills spread over that.
  ASSERT_TRUE(player(dir / "timing"));
  const std::chrono::duration<double> tail = niso_test::RunOnAfterMark(command(dir / "timing", take), kMark, std::nullopt);
  ASSERT_GT(tail.count(), 0) << "the panel never showed";

  int paidWhenKilled = 0;
  for (int round = 0; round < kRounds; ++round) {
    const std::chrono::duration<double> killAfter = tail * round / kRounds;
    SCOPED_TRACE(testing::Message() << "killed " << killAfter.count() << " s after the panel showed, of " << tail.count());
    const fs::path data = dir / ("round" + std::to_string(round));
    ASSERT_TRUE(player(data));
    niso_test::RunOnAfterMark(command(data, take), kMark, killAfter);

    const json after = look(data);
    const int gained = after["coins"].get<int>() - 300;
    if (after["daily"]["open"].get<bool>()) {
      EXPECT_EQ(gained, 0) << "offered again after a payment";
      EXPECT_EQ(after["daily"]["dbc"], 0);
      EXPECT_EQ(after["daily"]["dtr"], "");
      // Not lost: the chest is still there to take.
      const niso_test::Result taken = niso_test::RunCommand(command(data, take));
      ASSERT_EQ(taken.status, 0) << taken.output;
    } else {
      ++paidWhenKilled;
      EXPECT_GE(gained, 15) << "the day marked without its coins";
      EXPECT_LE(gained, 99);
      EXPECT_EQ(after["daily"]["dbc"], 1);
      EXPECT_EQ(after["daily"]["dtr"], IsoUtc(kServerDay + kDay));
    }
    const json end = look(data);
    EXPECT_FALSE(end["daily"]["open"].get<bool>());
    EXPECT_EQ(end["daily"]["dbc"], 1) << "taken once";
    EXPECT_GE(end["coins"].get<int>() - 300, 15);
    EXPECT_LE(end["coins"].get<int>() - 300, 99) << "paid twice";
  }
  std::cout << "[ kills    ] " << paidWhenKilled << " of " << kRounds << " rounds had paid when killed\n";
}

}  // namespace
