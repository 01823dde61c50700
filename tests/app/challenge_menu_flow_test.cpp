// The daily challenge's menu side in the real program headless, on a fixed clock: the button, the
// panel's day and the one fee of the entry, however often it is pressed.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/challenge/challenge_button_view.h"
#include "app/challenge/challenge_panel_view.h"
#include "niso_run.h"
#include "support/store_file.h"

namespace {

using nlohmann::json;

// 2026-12-24 03:00 UTC, and 11 March 2019, the calendar's first day.
constexpr std::int64_t kNow = 1798081200;
constexpr std::int64_t kFirstDay = 1552262400;

class ChallengeMenuFlow : public niso_test::NisoTest {
 protected:
  // A player past running level 32 who has seen the challenge's first-time panel.
  void SetUp() override {
    NisoTest::SetUp();
    const json record = {{"lastCh", 2}, {"lastLv", 5}, {"curCh", 2}, {"curLv", 5}, {"allLv", 40}, {"lalv", 40}};
    ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}, {"cht_name", "{ }"}}));
  }
  json Dump(const std::string& name) { return niso_test::LoadJson(dir / name); }
};

TEST_F(ChallengeMenuFlow, ThePanelShowsTheDayAndTheEntryChargesOnceForTheDaysChallenge) {
  const std::string button = ChallengeButtonView::kButton, start = ChallengePanelView::kStart;
  // The entry's centre in canvas units: the panel's paper is centred, the entry 330 below it.
  const std::string press = "pointer down 360 970\npointer up 360 970\n";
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

}  // namespace
