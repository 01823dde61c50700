// Reminders and shares through the whole program: the come-back reminder pending after a run, shown by
// the desktop's notification service (a mock on a private bus) at a later start or while the game
// runs, and as a toast without a bus; level and game shares with their files, counters and events.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/engagement/share_buttons_view.h"
#include "app/level/level_hud_view.h"
#include "app/rewards/daily_bonus_view.h"
#include "makers_server.h"
#include "niso_run.h"
#include "support/store_file.h"
#include "support/notification_bus.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using niso_test::LoadJson;

constexpr const char* kStart = "2026-12-23T10:00:00Z";
constexpr long long kStartUnix = 1798020000;
constexpr long long kDay = 86400;

class EngageFlow : public niso_test::NisoTest {
 protected:
  // A run from `now` (Unix seconds) in the Persian region, offline unless `network` names a host;
  // `env` starts the program (the bus or none).
  json Run(const std::string& env, long long now, std::string script, const std::string& network = " --offline") {
    script += "dump " + (dir / "end.json").string() + "\n";
    std::ofstream(dir / "script.txt") << script;
    last = niso_test::RunCommand(env + NISO_BINARY + network + " --headless --country ir --seed 4 --now " +
                                 std::to_string(now) + " --script " + (dir / "script.txt").string() + " --data-dir " +
                                 (dir / "data").string());
    EXPECT_EQ(last.status, 0) << last.output;
    return LoadJson(dir / "end.json");
  }
  static const json* Pending(const json& snap, int id) {
    for (const json& n : snap["notifications"])
      if (n["id"] == id) return &n;
    return nullptr;
  }
  // A pending reminder written by hand, in the desktop's file.
  void Schedule(int id, const std::string& title, const std::string& text, long long due) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data/notifications.json")
        << json::array({{{"id", id}, {"title", title}, {"text", text}, {"fire_time", due}, {"backend", "simple"}}})
               .dump();
  }
  static const char* kNoBus;
  niso_test::Result last;
};

const char* EngageFlow::kNoBus = "env -u DBUS_SESSION_BUS_ADDRESS ";

TEST_F(EngageFlow, TheComeBackReminderIsPendingAfterARunAndReachesTheDesktopAtALaterStart) {
  if (const std::string missing = niso_test::NotificationBus::Missing(); !missing.empty()) GTEST_SKIP() << missing;
  niso_test::NotificationBus bus(dir);
  ASSERT_TRUE(bus.ready());

  const json first = Run(bus.Env(), kStartUnix, "wait 3\n");
  const json* reminder = Pending(first, 30);
  ASSERT_NE(reminder, nullptr) << first["notifications"].dump();
  const std::string due = (*reminder)["due"];
  // Three or four days after the run (scheduled in its first second).
  EXPECT_TRUE(due.rfind("2026-12-26T10:00:0", 0) == 0 || due.rfind("2026-12-27T10:00:0", 0) == 0) << due;
  const std::string title = (*reminder)["title"], text = (*reminder)["text"];
  EXPECT_NE(title.find(" بـازی نیسو"), std::string::npos);
  EXPECT_EQ(bus.Calls().find("Notify"), std::string::npos);

  const json later = Run(bus.Env(), kStartUnix + 5 * kDay, "wait 2\n");
  EXPECT_NE(bus.Calls().find("\"" + title + "\" \"" + text + "\""), std::string::npos) << bus.Calls();
  ASSERT_NE(Pending(later, 30), nullptr);
  EXPECT_EQ((*Pending(later, 30))["due"].get<std::string>().substr(0, 10) > "2026-12-30", true);

  // One that falls due while the game runs is shown then.
  Schedule(10, "🎁 هدیه روزانه", "جایزه امروز را از دست نده!", kStartUnix + 10 * kDay + 4);
  Run(bus.Env(), kStartUnix + 10 * kDay, "wait 2\n");
  EXPECT_EQ(bus.Calls().find("هدیه روزانه"), std::string::npos);
  Schedule(10, "🎁 هدیه روزانه", "جایزه امروز را از دست نده!", kStartUnix + 10 * kDay + 4);
  const json running = Run(bus.Env(), kStartUnix + 10 * kDay, "wait 6\n");
  EXPECT_NE(bus.Calls().find("\"🎁 هدیه روزانه\" \"جایزه امروز را از دست نده!\""), std::string::npos) << bus.Calls();
  EXPECT_EQ(Pending(running, 10), nullptr);
}

// The daily bonus needs the server's date: the maker's configuration on a loopback host gives it.
TEST_F(EngageFlow, TheDailyGiftReminderIsPendingADayAfterTheBonus) {
  const json record = {{"lastCh", 1}, {"lastLv", 9}, {"curCh", 1}, {"curLv", 9}, {"allLv", 9}, {"lalv", 9}};
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}}));
  const niso_test::MakersServer server(json::object());
  const std::string chest = std::string(DailyBonusView::kChest) + "0";
  const json before = Run(kNoBus, kStartUnix, "until " + chest + " 15\n", server.Flag());
  EXPECT_EQ(Pending(before, 10), nullptr) << before["notifications"].dump();
  const json taken = Run(kNoBus, kStartUnix, "until " + chest + " 15\ntap " + chest + "\nwait 2\n", server.Flag());
  ASSERT_EQ(taken["daily"]["dbc"], 1);
  const json* reminder = Pending(taken, 10);
  ASSERT_NE(reminder, nullptr) << taken["notifications"].dump();
  // A day after the chest, taken in the run's first seconds.
  const std::string due = (*reminder)["due"];
  EXPECT_EQ(due.substr(0, 17), "2026-12-24T10:00:") << due;
  EXPECT_EQ((*reminder)["title"], "🎁 هدیه روزانه");
  EXPECT_EQ((*reminder)["text"], "جایزه امروز را از دست نده!");
  EXPECT_NE(Pending(taken, 30), nullptr) << "the come-back reminder stays pending beside it";
}

TEST_F(EngageFlow, WithoutABusADueReminderIsAToast) {
  Schedule(10, "🎁 هدیه روزانه", "جایزه امروز را از دست نده!", kStartUnix - 60);
  const json snap = Run(kNoBus, kStartUnix, "wait 1\n");
  EXPECT_NE(last.output.find("toast: 🎁 هدیه روزانه · جایزه امروز را از دست نده!"), std::string::npos) << last.output;
  EXPECT_EQ(Pending(snap, 10), nullptr);
}

TEST_F(EngageFlow, LevelSharesKeepTheLastScreenshotAndTheMenuSharesTheLogo) {
  const json config = LoadJson(fs::path(NISO_SOURCE_DIR) / "server/niso/niso_bazaar.json")["new_message"];
  const std::string served = config["ShareTEXT"].get<std::string>() + " " + config["ShareURL"].get<std::string>();
  std::string script = "wait 4\ntap Canvas/Tutorial_0/Close\nwait 0.5\n";
  for (int i = 0; i < 3; ++i) script += std::string("tap ") + ShareButtonsView::kLevel + "\nwait 0.5\n";
  const json level = Run(kNoBus, kStartUnix, script);
  EXPECT_EQ(level["clipboard"], served);
  EXPECT_EQ(level["store"]["ShareScreen"], "3");
  EXPECT_EQ(level["store"]["lshc"], "3");
  for (const char* gone : {"GameLogo1.png", "GameLogo2.png"}) EXPECT_FALSE(fs::exists(dir / "data" / gone)) << gone;
  EXPECT_TRUE(niso_test::Png(dir / "data/GameLogo3.png").ok());
  EXPECT_NE(last.output.find("toast: متن کپی شد، تصویر: GameLogo3.png"), std::string::npos);
  std::ifstream events(dir / "data/analytics.jsonl");
  int shares = 0;
  for (std::string line; std::getline(events, line);) shares += line.find("\"SHARE_LEVEL\"") != std::string::npos;
  EXPECT_EQ(shares, 3);

  const json menu = Run(kNoBus, kStartUnix, "wait 4\ntap Canvas/Tutorial_0/Close\nwait 0.5\ntap " + std::string(LevelHudView::kMenuButton) + "\nuntil " +
                                                ShareButtonsView::kMenu + "\nwait 2\ntap " + ShareButtonsView::kMenu +
                                                "\nwait 0.5\n");
  EXPECT_EQ(menu["store"]["lshc"], "4");
  EXPECT_EQ(fs::file_size(dir / "data/GameLogo.png"), fs::file_size(fs::path(NISO_ASSETS) / "images/GameLogo.png"));
}

}  // namespace
