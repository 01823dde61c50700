// The ads of the real program headless, on the desktop's stand-in networks: the level-complete video
// offer pays for a video watched to its end and nothing for one closed early.
#include <string>

#include "app/level/completed_panel_view.h"
#include "platform/sim/sim_ad_overlay.h"
#include "play_session.h"

namespace {

using niso_test::PlaySession;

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

}  // namespace
