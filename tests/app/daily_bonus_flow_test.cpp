// The daily bonus of the real program headless, against an in-process server whose Date the test
// sets: once a server day, whatever the device clock says, and one chest only.
#include <filesystem>
#include <string>

#include "app/rewards/daily_bonus_view.h"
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

  // A player past the first levels (running level 9), every tutorial seen.
  void PastTheFirstLevels() {
    const json record = {{"lastCh", 1}, {"lastLv", 9}, {"curCh", 1}, {"curLv", 9}, {"allLv", 9}, {"lalv", 9}};
    ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}}));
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
  EXPECT_TRUE(Shown(paid, Chest(2))) << "the second tap opened nothing";

  // The device clock a week on changes nothing: the server's day decides.
  const json sameDay = Run(kServerDay + kDay - 60, kServerDay + 7 * kDay, "wait 6\n");
  EXPECT_FALSE(sameDay["daily"]["open"].get<bool>()) << "once a server day";
  EXPECT_EQ(sameDay["coins"], paid["coins"]);
  EXPECT_EQ(sameDay["daily"]["dbc"], 1);

  const json nextDay = Run(kServerDay + kDay, kServerDay - 7 * kDay, "until " + Chest(0) + " 15\n");
  EXPECT_TRUE(nextDay["daily"]["open"].get<bool>()) << "due again a server day later";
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

}  // namespace
