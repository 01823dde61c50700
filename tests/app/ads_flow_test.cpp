// The ads of the real program headless, on the desktop's stand-in networks: the level-complete video
// offer pays for a video watched to its end and nothing for one closed early.
#include <string>

#include "ad_settings.h"
#include "app/ads/native_card_view.h"
#include "app/assist/hint_buttons_view.h"
#include "app/level/completed_panel_view.h"
#include "platform/sim/sim_ad_overlay.h"
#include "play_session.h"
#include "support/store_file.h"

namespace {

using niso_test::PlaySession;
namespace fs = std::filesystem;

class AdsFlow : public PlaySession {
 protected:
  // Solves the running level and waits on its end panel, without moving on.
  static std::string SolveAndStay(const nlohmann::json& level) {
    std::string lines;
    for (const nlohmann::json& row : level["rows"])
      if (!row["found"].get<bool>()) lines += "swipe " + row["word"].get<std::string>() + "\nwait 0.7\n";
    return lines + "until " + CompletedPanelView::kNextLevel + " 10\nwait 0.5\n";
  }

  static bool Shown(const nlohmann::json& snap, const std::string& name) {
    for (const auto& active : snap["active"])
      if (active == name) return true;
    return false;
  }

  // A player standing at running level `running`, every tutorial seen, who opens the level screen.
  std::string At(int running) {
    const std::vector<int> sizes = niso_test::ChapterSizes(NISO_CONTENT_DIR);
    int chapter = 1, number = running;
    while (chapter <= static_cast<int>(sizes.size()) && number > sizes[chapter - 1]) number -= sizes[chapter++ - 1];
    const nlohmann::json record = {{"lastCh", chapter}, {"lastLv", number}, {"curCh", chapter},
                                   {"curLv", number},   {"allLv", running}, {"lalv", running}};
    EXPECT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}}));
    return "wait 3\ntap PlayButton\nwait 3\n";
  }

  std::string Dump(const char* name) const { return "dump " + (dir / name).string() + "\n"; }
  nlohmann::json Load(const char* name) const { return niso_test::LoadJson(dir / name); }

  // The shipped settings with the stand-in network's rule for one zone; the flags that use them.
  std::string SettingsWithZoneRule(const std::string& zone, const std::string& result) {
    return niso_test::WithAdSettings(dir, [&](nlohmann::json& ads) {
      ads["sim_ads"]["ids"][zone] = {{"result", result}, {"delay_seconds", 0.5}};
    });
  }

  nlohmann::json SessionWith(const std::string& script, const std::string& flags) {
    const niso_test::Result r = Niso(script + Dump("end.json"), "--headless --country ir --seed 5" + flags);
    EXPECT_EQ(r.status, 0) << r.output;
    return Load("end.json");
  }

  static constexpr const char* kClose = platform::SimAdOverlay::kCloseName;
  static constexpr const char* kOverlay = platform::SimAdOverlay::kRootName;
  static constexpr float kPastTheStartUp = 21;
};

TEST_F(AdsFlow, TheFirstLevelOffersNoVideo) {
  nlohmann::json level;
  const std::string enter = Enter(level);
  const nlohmann::json end = Session(enter + SolveAndStay(level));
  EXPECT_FALSE(Shown(end, CompletedPanelView::kVideoOffer)) << "no video before the second level";
}

TEST_F(AdsFlow, AVideoWatchedToItsEndPaysTheOfferAndOneClosedEarlyPaysNothing) {
  nlohmann::json level;
  const std::string enter = EnterLevel(2, level);
  const auto dump = [this](const char* name) { return "dump " + (dir / name).string() + "\n"; };
  const std::string close = std::string("tap ") + platform::SimAdOverlay::kCloseName + "\n";
  const std::string play = std::string("tap ") + CompletedPanelView::kVideoOffer + "\nuntil " +
                           platform::SimAdOverlay::kCloseName + " 5\n";
  // Closed at once, the question closed; then watched to its end (the stand-in's video runs five
  // seconds) and closed.
  const nlohmann::json paid = Session(enter + SolveAndStay(level) + dump("offered.json") + play + close +
                                      "wait 2\n" + dump("asked.json") + "answer close\nwait 1\n" +
                                      dump("refused.json") + play + "wait 6\n" + close + "wait 2\n");
  const nlohmann::json offered = niso_test::LoadJson(dir / "offered.json");
  const nlohmann::json asked = niso_test::LoadJson(dir / "asked.json");
  const nlohmann::json refused = niso_test::LoadJson(dir / "refused.json");
  ASSERT_TRUE(Shown(offered, CompletedPanelView::kVideoOffer));
  const int coins = offered["coins"];
  EXPECT_EQ(asked["dialog"]["title"], "خطای ویدئو") << "a video closed early asks to be watched to its end";
  EXPECT_EQ(asked["coins"], coins);
  EXPECT_FALSE(refused["dialog"]["open"].get<bool>());
  EXPECT_EQ(refused["coins"], coins) << "nothing for a video not watched";
  EXPECT_TRUE(Shown(refused, CompletedPanelView::kVideoOffer)) << "still offered";
  EXPECT_EQ(paid["coins"].get<int>(), coins + 26);
  EXPECT_EQ(paid["dialog"]["title"], "سکه رایگان");
  EXPECT_FALSE(Shown(paid, CompletedPanelView::kVideoOffer)) << "taken";
}

TEST_F(AdsFlow, FromTheNinthLevelTheFreeHintsVideoPaysItsCoins) {
  const std::string enter = At(9);
  // The button offers the video in a dialog first.
  const std::string play = std::string("tap ") + HintButtonsView::kFreeHint + "\nanswer ok\nuntil " + kClose + " 5\n";
  const nlohmann::json paid = Session(enter + Dump("before.json") + play + "wait 6\ntap " + kClose + "\nwait 2\n");
  const nlohmann::json before = Load("before.json");
  ASSERT_TRUE(Shown(before, HintButtonsView::kFreeHint));
  EXPECT_EQ(paid["coins"].get<int>(), before["coins"].get<int>() + 40);
  EXPECT_EQ(paid["dialog"]["title"], "راهنمای رایگان");
  EXPECT_EQ(paid["ads"]["videosWatched"], 1);
}

TEST_F(AdsFlow, AZoneWithNoAdAsksToLookAgainAndPaysNothing) {
  const std::string flags = SettingsWithZoneRule("zone-video-bazaar", "no-fill");
  const std::string enter = At(9);
  const nlohmann::json asked =
      SessionWith(enter + std::string("tap ") + HintButtonsView::kFreeHint + "\nanswer ok\nwait 3\n" + Dump("asked.json") +
                      "answer close\nwait 1\n",
                  flags);
  const nlohmann::json during = Load("asked.json");
  EXPECT_EQ(during["dialog"]["title"], "خطای ویدئو");
  EXPECT_NE(during["dialog"]["text"].get<std::string>().find("تبلیغی"), std::string::npos) << during["dialog"];
  EXPECT_EQ(asked["coins"], during["coins"]);
  EXPECT_FALSE(asked["dialog"]["open"].get<bool>());
}

TEST_F(AdsFlow, FromTheSixthLevelALevelChangeAndALongAbsenceShowAnInterstitial) {
  const std::string enter = At(6);
  const nlohmann::json first = Session(enter);
  ASSERT_EQ(first["fakeLevel"], 6);
  const std::string wait = "wait " + std::to_string(kPastTheStartUp) + "\n";
  const std::string next = std::string("tap ") + CompletedPanelView::kNextLevel + "\nuntil " + kOverlay + " 5\n";
  Session(enter + wait + SolveAndStay(first) + next + Dump("shown.json") + "tap " +
                                        kClose + "\nwait 1\n" + "pause\nwait 31\nresume\nuntil " + kOverlay +
                                        " 5\n" + Dump("returned.json"));
  EXPECT_TRUE(Shown(Load("shown.json"), kOverlay)) << "the level change's interstitial";
  EXPECT_TRUE(Shown(Load("returned.json"), kOverlay)) << "the return after 31 s away";
  EXPECT_EQ(Load("returned.json")["ads"]["interstitials"], 2);
}

TEST_F(AdsFlow, FromTheSeventeenthLevelTheMenuShowsANativeCardAndOfflineOneOfTheMakersGames) {
  for (const char* network : {"", " --offline"}) {
    SCOPED_TRACE(*network ? "offline" : "online");
    At(17);
    const nlohmann::json menu = SessionWith("wait 3\n", network);
    EXPECT_EQ(menu["scene"], "Menu");
    EXPECT_TRUE(Shown(menu, NativeCardView::kCard));
    EXPECT_TRUE(menu["ads"]["native"].get<bool>());
  }
  At(16);
  EXPECT_FALSE(SessionWith("wait 3\n", "")["ads"]["native"].get<bool>()) << "not before level 17";
}

}  // namespace
