// The ads of the real program headless, on the desktop's stand-in networks: the level-complete video
// offer pays for a video watched to its end and nothing for one closed early.
#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "ad_settings.h"
#include "makers_server.h"
#include "app/ads/native_card_view.h"
#include "app/assist/hint_buttons_view.h"
#include "app/level/answer_grid_view.h"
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
    // Rows already found are skipped, so the snapshot passed in must show the level as it stands
    // when these lines run. The pause after each swipe keeps the words apart.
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
    // Turns the running level into a chapter and a level within it by taking off each full
    // chapter. With chapters of 4 and 8 levels, 9 becomes chapter 2, level 5, while 4 stays the
    // last level of chapter 1 because the comparison is strict.
    int chapter = 1, number = running;
    while (chapter <= static_cast<int>(sizes.size()) && number > sizes[chapter - 1]) number -= sizes[chapter++ - 1];
    // The last level reached and the current one are the same here, so the player has nothing
    // unlocked beyond the level being opened.
    const nlohmann::json record = {{"lastCh", chapter}, {"lastLv", number}, {"curCh", chapter},
                                   {"curLv", number},   {"allLv", running}, {"lalv", running}};
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. The store is written at the call itself; the returned string only opens the level,
    // and a test that stays in the menu ignores it.
    EXPECT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}}));
    return "wait 3\ntap PlayButton\nwait 3\n";
  }

  std::string Dump(const char* name) const { return "dump " + (dir / name).string() + "\n"; }
  nlohmann::json Load(const char* name) const { return niso_test::LoadJson(dir / name); }

  // The shipped settings with the stand-in network's rule for one zone; the flags that use them.
  std::string SettingsWithZoneRule(const std::string& zone, const std::string& result) {
    // Only this zone's entry is replaced, and the other settings stay as shipped. The copy goes to
    // its own directory beside the player's data, so the order of this call and At does not
    // matter.
    return niso_test::WithAdSettings(dir, [&](nlohmann::json& ads) {
      ads["sim_ads"]["ids"][zone] = {{"result", result}, {"delay_seconds", 0.5}};
    });
  }

  nlohmann::json SessionWith(const std::string& script, const std::string& flags) {
    // The flags are appended as they are and must begin with a space, as " --offline" does. The
    // script must end its last line, because the closing dump is joined straight onto it.
    const niso_test::Result r = Niso(script + Dump("end.json"), "--headless --country ir --seed 5" + flags);
    // Not fatal, so the snapshot is still loaded after a failed run; look at this failure first
    // when later checks fail too.
    EXPECT_EQ(r.status, 0) << r.output;
    return Load("end.json");
  }

  // A word the circle spells, as long as the shortest row, that is neither a row nor in the shipped
  // dictionary: the word check counts it as wrong.
  static std::string WrongWord(const nlohmann::json& level) {
    std::set<std::string> known;
    std::ifstream list(fs::path(NISO_CONTENT_DIR) / "allwords.txt");
    for (std::string word; std::getline(list, word);) known.insert(word);
    std::size_t shortest = SIZE_MAX;
    for (const nlohmann::json& row : level["rows"]) {
      known.insert(niso_test::FoldAlef(row["word"]));
      shortest = std::min(shortest, niso_test::Letters(row["word"].get<std::string>()).size());
    }
    std::vector<std::string> letters = niso_test::Letters(level["letters"].get<std::string>());
    std::sort(letters.begin(), letters.end());
    do {
      std::string word;
      for (std::size_t i = 0; i < shortest && i < letters.size(); ++i) word += letters[i];
      if (!known.count(word)) return word;
    } while (std::next_permutation(letters.begin(), letters.end()));
    return {};
  }

  static constexpr const char* kClose = platform::SimAdOverlay::kCloseName;
  static constexpr const char* kOverlay = platform::SimAdOverlay::kRootName;
  static constexpr float kPastTheStartUp = 21;
};

TEST_F(AdsFlow, TheFirstLevelOffersNoVideo) {
  nlohmann::json level;
  const std::string enter = Enter(level);
  // The first run only reads the level's words; this one enters again and solves them.
  const nlohmann::json end = Session(enter + SolveAndStay(level));
  EXPECT_FALSE(Shown(end, CompletedPanelView::kVideoOffer)) << "no video before the second level";
}

TEST_F(AdsFlow, AVideoWatchedToItsEndPaysTheOfferAndOneClosedEarlyPaysNothing) {
  nlohmann::json level;
  const std::string enter = EnterLevel(2, level);
  const auto dump = [this](const char* name) { return "dump " + (dir / name).string() + "\n"; };
  const std::string close = std::string("tap ") + platform::SimAdOverlay::kCloseName + "\n";
  // Waiting for the close button makes sure the video is on screen before the script goes on to
  // close it or sit through it.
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
  // All four snapshots come from one run, so this balance, taken with the offer on the panel, is
  // the base for every later comparison.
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
  const nlohmann::json paid =
      Session(enter + Dump("before.json") + play + "wait 6\n" + Dump("ended.json") + "tap " + kClose + "\nwait 2\n");
  const nlohmann::json before = Load("before.json");
  ASSERT_TRUE(Shown(before, HintButtonsView::kFreeHint));
  // Watched to its end but still on screen: the reward waits for the ad to close.
  const nlohmann::json ended = Load("ended.json");
  EXPECT_TRUE(Shown(ended, kOverlay));
  EXPECT_FALSE(ended["dialog"]["open"].get<bool>());
  EXPECT_EQ(ended["coins"], before["coins"]);
  EXPECT_EQ(paid["coins"].get<int>(), before["coins"].get<int>() + 40);
  EXPECT_EQ(paid["dialog"]["title"], "راهنمای رایگان");
  EXPECT_EQ(paid["ads"]["videosWatched"], 1);
}

// The stuck player's free-hint prompt opens over the question of a video closed early: that video
// ends unpaid, and the prompt's own video plays and pays.
TEST_F(AdsFlow, AVideoQuestionCoveredByAnotherDialogEndsItsVideoAndTheNextVideoPlays) {
  const std::string enter = At(9);
  const nlohmann::json level = SessionWith(enter, "");
  ASSERT_EQ(level["fakeLevel"], 9);
  const std::string wrong = WrongWord(level);
  ASSERT_FALSE(wrong.empty());
  // Three wrong words earn a gift letter and start the count again; three more make the player stuck.
  std::string stuck;
  for (int i = 0; i < 6; ++i) stuck += "swipe " + wrong + "\nwait 0.6\n";
  const std::string play = std::string("answer ok\nuntil ") + kClose + " 5\n";
  fs::remove(dir / "end.json");
  const nlohmann::json paid =
      Session(enter + stuck + Dump("before.json") + "tap " + HintButtonsView::kFreeHint + "\n" + play + "tap " +
              kClose + "\nwait 1\n" + Dump("asked.json") + "wait 90\n" + Dump("covered.json") + play +
              "wait 6\ntap " + kClose + "\nwait 2\n");
  ASSERT_TRUE(paid.is_object());
  const nlohmann::json before = Load("before.json");
  const nlohmann::json asked = Load("asked.json");
  const nlohmann::json covered = Load("covered.json");
  EXPECT_EQ(asked["dialog"]["title"], "خطای ویدئو");
  EXPECT_EQ(covered["dialog"]["id"], "Hints_VideoAds_Open") << "the prompt covers the question";
  EXPECT_EQ(covered["coins"], before["coins"]) << "nothing for the video closed early";
  EXPECT_EQ(paid["coins"].get<int>(), before["coins"].get<int>() + 40);
  EXPECT_EQ(paid["ads"]["videosWatched"], 1);
}

// The first configuration moves videos to the second network and the next one back to the first:
// each network's video plays and pays.
TEST_F(AdsFlow, AVideoBackOnTheFirstNetworkAfterOneOnTheSecondPlaysAndPays) {
  // Without the welcome dialog, which would cover the menu.
  niso_test::MakersServer server(nlohmann::json{{"enabled", false}});
  server.ChangePerLoad({{{"hint_game", 130}, {"AdsSupport", {{"PrimaryRewardingAd", false}}}},
                        {{"hint_game", 140}, {"AdsSupport", {{"PrimaryRewardingAd", true}}}}});
  const std::string enter = At(9);
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"dtr", "2099-01-01T00:00:00Z"}})) << "today's bonus taken";
  const std::string video = std::string("tap ") + HintButtonsView::kFreeHint + "\nanswer ok\nuntil " + kClose +
                            " 5\nwait 6\ntap " + kClose + "\nwait 2\n";
  const nlohmann::json end = SessionWith(enter + video + Dump("second.json") +
                                             "answer ok\nwait 1\ntap MenuButton\nwait 4\ntap PlayButton\nwait 3\n" +
                                             Dump("first.json") + video,
                                         server.Flag());
  ASSERT_TRUE(end.is_object());
  const nlohmann::json second = Load("second.json");
  const nlohmann::json first = Load("first.json");
  ASSERT_EQ(second["config"]["hint_game"], 130) << "the first load's record";
  ASSERT_EQ(first["config"]["hint_game"], 140) << "the next load's record";
  EXPECT_EQ(second["ads"]["videosWatched"], 1);
  EXPECT_EQ(end["ads"]["videosWatched"], 2);
  EXPECT_EQ(end["coins"].get<int>(), first["coins"].get<int>() + 40);
  EXPECT_EQ(end["dialog"]["title"], "راهنمای رایگان") << "no video error";
}

// The second network reports a failed reload of its placement in the frame of the rewarded close:
// the video still pays.
TEST_F(AdsFlow, AReloadErrorInTheFrameOfARewardedCloseLeavesTheRewardPaid) {
  const niso_test::MakersServer server(nlohmann::json{{"enabled", false}, {"AdsSupport", {{"PrimaryRewardingAd", false}}}});
  const std::string settings = niso_test::WithAdSettings(dir, [](nlohmann::json& ads) {
    ads["sim_ads"]["ids"]["placement-video-bazaar"] = {
        {"result", "fill"}, {"delay_seconds", 0.5}, {"reload", {{"result", "fail"}, {"delay_seconds", 0}}}};
  });
  const std::string enter = At(9);
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"dtr", "2099-01-01T00:00:00Z"}})) << "today's bonus taken";
  const nlohmann::json paid =
      SessionWith(enter + Dump("before.json") + "tap " + HintButtonsView::kFreeHint + "\nanswer ok\nuntil " + kClose +
                      " 5\nwait 6\ntap " + kClose + "\nwait 2\n",
                  server.Flag() + settings);
  ASSERT_TRUE(paid.is_object());
  EXPECT_EQ(paid["dialog"]["title"], "راهنمای رایگان") << "no video error";
  EXPECT_EQ(paid["coins"].get<int>(), Load("before.json")["coins"].get<int>() + 40);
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
  // The title is the same as for a video closed early, so only the text tells the two cases apart.
  EXPECT_NE(during["dialog"]["text"].get<std::string>().find("تبلیغی"), std::string::npos) << during["dialog"];
  // Here `during` is the snapshot with the dialog open and `asked` the one after it was closed.
  EXPECT_EQ(asked["coins"], during["coins"]);
  EXPECT_FALSE(asked["dialog"]["open"].get<bool>());
}

TEST_F(AdsFlow, FromTheSixthLevelALevelChangeAndALongAbsenceShowAnInterstitial) {
  const std::string enter = At(6);
  const nlohmann::json first = Session(enter);
  // Also checks that At's chapter arithmetic led to the level asked for, before its rows are used
  // for the swipes.
  ASSERT_EQ(first["fakeLevel"], 6);
  const std::string wait = "wait " + std::to_string(kPastTheStartUp) + "\n";
  const std::string next = std::string("tap ") + CompletedPanelView::kNextLevel + "\nuntil " + kOverlay + " 5\n";
  // The first interstitial is closed before the pause; left open, it would satisfy the second wait
  // for the overlay at once. The run's own result is dropped, since the two dumps hold the
  // evidence.
  Session(enter + wait + SolveAndStay(first) + next + Dump("shown.json") + "tap " +
                                        kClose + "\nwait 1\n" + "pause\nwait 31\nresume\nuntil " + kOverlay +
                                        " 5\n" + Dump("returned.json"));
  EXPECT_TRUE(Shown(Load("shown.json"), kOverlay)) << "the level change's interstitial";
  EXPECT_TRUE(Shown(Load("returned.json"), kOverlay)) << "the return after 31 s away";
  // The count shows that the overlay seen on the return is a second interstitial and not the first
  // one still standing.
  EXPECT_EQ(Load("returned.json")["ads"]["interstitials"], 2);
}

TEST_F(AdsFlow, FromTheSeventeenthLevelTheMenuShowsANativeCardAndOfflineOneOfTheMakersGames) {
  for (const char* network : {"", " --offline"}) {
    SCOPED_TRACE(*network ? "offline" : "online");
    // Written anew for each pass, so the offline run does not depend on what the online one saved.
    At(17);
    const nlohmann::json menu = SessionWith("wait 3\n", network);
    EXPECT_EQ(menu["scene"], "Menu");
    EXPECT_TRUE(Shown(menu, NativeCardView::kCard));
    EXPECT_TRUE(menu["ads"]["native"].get<bool>());
  }
  // The level just below the limit, to pin the boundary from both sides.
  At(16);
  EXPECT_FALSE(SessionWith("wait 3\n", "")["ads"]["native"].get<bool>()) << "not before level 17";
}

}  // namespace

namespace {

// The cells that carry a gift letter not yet taken, as (row, position).
std::vector<std::pair<int, int>> GiftCells(const nlohmann::json& snap) {
  std::vector<std::pair<int, int>> cells;
  for (std::size_t r = 0; r < snap["rows"].size(); ++r) {
    const nlohmann::json& gift = snap["rows"][r]["gift"];
    for (std::size_t p = 0; p < gift.size(); ++p)
      if (gift[p].get<bool>()) cells.emplace_back(static_cast<int>(r), static_cast<int>(p));
  }
  return cells;
}

}  // namespace

// From the ninth level a streak of wrong words earns a gift mark; its video reveals the letter, and
// the revealed letter is there again after a restart.
TEST_F(AdsFlow, AStreakOfWrongWordsOffersAGiftLetterThatAVideoReveals) {
  const std::string enter = At(9);
  const nlohmann::json level = SessionWith(enter, "");
  ASSERT_EQ(level["fakeLevel"], 9);
  // A wrong word: the circle's letters, as long as the shortest answer, in an order that is no answer
  // and that the word book does not take (its count stays; no alarm).
  std::size_t shortest = 100;
  std::vector<std::string> answers;
  for (const nlohmann::json& row : level["rows"]) {
    answers.push_back(row["word"]);
    shortest = std::min(shortest, niso_test::Letters(row["word"].get<std::string>()).size());
  }
  std::vector<std::string> letters = niso_test::Letters(level["letters"].get<std::string>());
  std::sort(letters.begin(), letters.end());
  std::string wrong;
  int book = level["book"]["c"];
  std::set<std::string> tried;
  for (int probes = 0; probes < 10 && wrong.empty() && std::next_permutation(letters.begin(), letters.end());) {
    std::string candidate;
    for (std::size_t i = 0; i < shortest; ++i) candidate += letters[i];
    if (!tried.insert(candidate).second || std::find(answers.begin(), answers.end(), candidate) != answers.end())
      continue;
    ++probes;
    const nlohmann::json probe = SessionWith(enter + "swipe " + candidate + "\nwait 0.6\n", "");
    if (probe["book"]["c"] == book && probe["alarm"] == "") wrong = candidate;
    book = probe["book"]["c"];
  }
  ASSERT_FALSE(wrong.empty()) << "no wrong word among the circle's orders";

  const std::string twice = "swipe " + wrong + "\nwait 0.6\nswipe " + wrong + "\nwait 0.6\n";
  const nlohmann::json two = SessionWith(enter + twice, "");
  EXPECT_TRUE(GiftCells(two).empty()) << "the third wrong word in a row earns the first gift";
  const nlohmann::json three = SessionWith(enter + twice + "swipe " + wrong + "\nwait 1.5\n", "");
  const std::vector<std::pair<int, int>> offered = GiftCells(three);
  ASSERT_EQ(offered.size(), 1u);
  const auto [row, position] = offered.front();
  EXPECT_FALSE(three["rows"][row]["shown"][position].get<bool>());
  EXPECT_TRUE(Shown(three, AnswerGridView::kGiftMark));
  const std::string triple = std::to_string(row) + "," + std::to_string(position);
  EXPECT_EQ(three["store"]["dis_lv9"], triple + ",0");

  // The mark first says what it gives; a No leaves the offer as it was, without a video.
  const std::string tapGift = std::string("wait 3\ntap PlayButton\nwait 3\ntap ") + AnswerGridView::kGiftMark + "\nwait 0.5\n";
  const nlohmann::json asked = SessionWith(tapGift, "");
  EXPECT_EQ(asked["dialog"]["id"], "GiftLetter_VideoAds_Open");
  EXPECT_EQ(asked["dialog"]["text"], "یک ویدئو ببین تا این حرف رایگان نشان داده شود!");
  EXPECT_FALSE(Shown(asked, kOverlay)) << "no video before the answer";
  const nlohmann::json declined = SessionWith(tapGift + "answer cancel\nwait 2\n", "");
  EXPECT_FALSE(Shown(declined, kOverlay));
  EXPECT_EQ(declined["ads"]["videosWatched"], 0);
  EXPECT_EQ(GiftCells(declined), offered);

  const nlohmann::json taken =
      SessionWith(tapGift + "answer ok\nuntil " + kClose + " 5\nwait 6\ntap " + kClose + "\nwait 2\n", "");
  EXPECT_TRUE(taken["rows"][row]["shown"][position].get<bool>()) << "revealed after the video";
  EXPECT_TRUE(GiftCells(taken).empty());
  EXPECT_EQ(taken["store"]["dis_lv9"], triple + ",1");
  EXPECT_EQ(taken["ads"]["videosWatched"], 1);

  const nlohmann::json again = SessionWith("wait 3\ntap PlayButton\nwait 3\n", "");
  EXPECT_TRUE(again["rows"][row]["shown"][position].get<bool>()) << "shown again without a video";
  EXPECT_FALSE(Shown(again, kOverlay));
}
