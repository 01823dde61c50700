// The daily challenge played through the real program headless, on a fixed clock, by a player in the
// middle of an ordinary level: the day's level, scores by length, the two halves, the clock's end, the
// milestones once a day, and the ordinary level as it was, also after a stop or a kill during a challenge.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/challenge/challenge_button_view.h"
#include "app/challenge/challenge_panel_view.h"
#include "app/challenge/challenge_play_view.h"
#include "app/challenge/challenge_tutorial_view.h"
#include "content_words.h"
#include "niso_run.h"
#include "screen/game_manager.h"
#include "support/store_file.h"
#include "support/time_zone.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// 2026-12-24 03:00 UTC, and 11 March 2019, the calendar's first day.
constexpr std::int64_t kNow = 1798081200;
constexpr std::int64_t kFirstDay = 1552262400;
constexpr int kFee = 30;

int Letters(const std::string& word) { return static_cast<int>(niso_test::Letters(word).size()); }

// The clock's "mm:ss" in seconds.
int Seconds(const std::string& clock) { return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2)); }

class ChallengePlayFlow : public niso_test::NisoTest {
 protected:
  // A player at running level 40, with a row of it found, who has seen the challenge's first-time panel.
  void SetUp() override {
    NisoTest::SetUp();
    const json record = {{"lastCh", 4}, {"lastLv", 10}, {"curCh", 4}, {"curLv", 10}, {"allLv", 40}, {"lalv", 40}};
    ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()},
                                                    {"tut", 2},
                                                    {"tut2", 1},
                                                    {"cht_name", "{ }"},
                                                    {"fnwp", 40},
                                                    {"fnw40", R"({"hw":[0]})"}}));
  }
  // The day of kNow is counted in UTC here, and so by the game.
  niso_test::ScopedTimeZone zone{"UTC"};

  json Dump(const std::string& name) { return niso_test::LoadJson(dir / name); }
  std::string DumpLine(const std::string& name) { return "dump " + (dir / name).string() + "\n"; }
  json Run(const std::string& script) {
    const niso_test::Result r = Niso(script + DumpLine("end.json"), Flags());
    EXPECT_EQ(r.status, 0) << r.output;
    return Dump("end.json");
  }
  static std::string Flags() { return "--headless --country ir --seed 3 --offline --now " + std::to_string(kNow); }
  static std::string Enter() {
    return std::string("wait 3\nuntil ") + ChallengeButtonView::kButton + " 5\ntap " + ChallengeButtonView::kButton +
           "\nwait 0.5\ntap " + ChallengePanelView::kStart + "\nwait 3\n";
  }
  // Swipes of the words left that the circle spells, up to the first that reaches `target`; their
  // points are added, and the words swiped are no longer left.
  static std::string SwipesTo(std::vector<std::string>& left, const std::string& circle, int minLength, int target,
                              int& points) {
    std::string lines;
    for (auto word = left.begin(); word != left.end() && points < target;) {
      if (Letters(*word) < minLength || !niso_test::Spells(circle, *word)) {
        ++word;
        continue;
      }
      lines += "swipe " + *word + "\nwait 0.5\n";
      points += niso_test::ChallengePoints(*word);
      word = left.erase(word);
    }
    return lines;
  }
};

TEST_F(ChallengePlayFlow, TheDaysChallengeIsPlayedInTwoHalvesAndLeavesOrdinaryPlayAlone) {
  // The day's challenge, as the calendar gives it, and its words.
  const json start = Run(Enter());
  const int day = static_cast<int>((kNow - kFirstDay) / 86400) + 1;
  const int k = (day - 1) % 270;
  ASSERT_EQ(start["scene"], "Level");
  EXPECT_EQ(start["challenge"]["flag"], true);
  EXPECT_EQ(start["challenge"]["day"], day);
  EXPECT_EQ(start["challenge"]["chapter"], k / 10 + 1);
  EXPECT_EQ(start["challenge"]["level"], k % 10 + 1);
  EXPECT_EQ(start["chapterNumber"], k / 10 + 1);
  EXPECT_EQ(start["levelNumber"], k % 10 + 1);
  EXPECT_EQ(start["challenge"]["half"], 1);
  const std::string circle = start["letters"];
  std::vector<std::string> words;
  for (const json& row : start["rows"]) words.push_back(row["word"]);
  const int firstTarget = start["challenge"]["target"];
  ASSERT_GT(firstTarget, 0);

  // The stop in the middle of that challenge: the next start plays the ordinary level as it was.
  const json ordinary = Run(std::string("wait 3\ntap PlayButton\nwait 3\n"));
  EXPECT_EQ(ordinary["challenge"]["flag"], false);
  EXPECT_EQ(ordinary["chapterNumber"], 4);
  EXPECT_EQ(ordinary["levelNumber"], 10);
  ASSERT_FALSE(ordinary["rows"].empty());
  EXPECT_EQ(ordinary["rows"][0]["found"], true);
  const int coins = ordinary["coins"];

  // Words score by length; the first target adds its 2 seconds and 30 more, then the second half.
  int points = 0;
  std::vector<std::string> left = words;
  const std::string firstWord = SwipesTo(left, circle, 3, 1, points);
  const int firstPoints = points;
  const std::string firstHalf = SwipesTo(left, circle, 3, firstTarget, points);
  ASSERT_GE(points, firstTarget) << "the first half's words reach its target";
  const std::string half = ChallengePlayView::kSecondHalf;
  const json second =
      Run(Enter() + firstWord + "wait 1\n" + DumpLine("first.json") + firstHalf + "until " + half + " 5\n" +
          DumpLine("half.json") + "tap " + half + "\nwait 3\n");
  EXPECT_EQ(Dump("first.json")["challenge"]["score"], firstPoints);
  const json halfTime = Dump("half.json");
  EXPECT_EQ(halfTime["challenge"]["score"], firstTarget) << "capped at the target";
  const std::string clock = halfTime["challenge"]["clock"];
  const int secondsLeft = Seconds(clock);
  EXPECT_GT(secondsLeft, 91 - 20 + 30) << clock << ": the half's 30 seconds, after a few seconds of play";
  EXPECT_EQ(second["challenge"]["half"], 2);
  EXPECT_GT(second["letters"].get<std::string>().size(), circle.size()) << "the held letter joins the circle";

  // The second half to its full target: the result pays the three milestones.
  const std::string fullCircle = second["letters"];
  const int fullTarget = second["challenge"]["target"];
  int secondPoints = firstTarget;
  std::vector<std::string> rebuilt = words;  // the second half's grid starts again
  const std::string secondHalf = SwipesTo(rebuilt, fullCircle, 4, fullTarget, secondPoints);
  ASSERT_GE(secondPoints, fullTarget);
  const std::string skip = ChallengePlayView::kSkipCount;
  const json won = Run(Enter() + firstWord + firstHalf + "until " + half + " 5\ntap " + half + "\nwait 3\n" +
                       secondHalf + "until " + skip + " 10\nwait 10\n");
  EXPECT_EQ(won["challenge"]["result"], "won");
  EXPECT_EQ(won["challenge"]["finished"], true);
  EXPECT_EQ(won["coins"], coins - 2 * kFee + 15 + 45 + 90) << "two entries, the milestones once";

  // The same day again, after a restart, ended by the clock: no milestone is paid twice.
  const json lost = Run(Enter() + firstWord + "wait 91\n" + DumpLine("timeout.json") + "wait 5\n");
  const json timeout = Dump("timeout.json");
  EXPECT_EQ(timeout["challenge"]["finished"], true);
  EXPECT_EQ(timeout["challenge"]["clock"], "00:00");
  EXPECT_EQ(lost["challenge"]["result"], "lost");
  EXPECT_EQ(lost["coins"], won["coins"].get<int>() - kFee);
  const json tag = json::parse(lost["store"]["ch_tag"].get<std::string>());
  EXPECT_EQ(tag["win"], 1);
  EXPECT_EQ(tag["lost"], 1);
  EXPECT_EQ(tag["reward"], 150);
  EXPECT_EQ(tag["id"], 1) << "one day finished";

  // And the ordinary level is where it was.
  const json after = Run(std::string("wait 3\ntap PlayButton\nwait 3\n"));
  EXPECT_EQ(after["store"]["gjs"], ordinary["store"]["gjs"]);
  EXPECT_EQ(after["store"]["fnw40"], ordinary["store"]["fnw40"]);
  EXPECT_EQ(after["store"]["stRand"], ordinary["store"]["stRand"]);
  EXPECT_EQ(after["rows"], ordinary["rows"]);
}

// The ordinary level's gift letters (one taken, on a found row) and hints stay its own: the challenge
// grid shows none of them, and every saved key of the ordinary level is as it was after the challenge.
TEST_F(ChallengePlayFlow, TheChallengeNeitherShowsNorRewritesTheOrdinaryLevelsGiftsAndHints) {
  const json ordinary = Run("wait 3\ntap PlayButton\nwait 3\n");
  const json challenge = Run(Enter());
  ASSERT_EQ(challenge["challenge"]["flag"], true);
  // A taken gift on row 0, and an open one on a cell the ordinary grid has and the challenge's lacks.
  std::string gifts = "0,1,1";
  const json& rows = ordinary["rows"];
  const json& other = challenge["rows"];
  for (std::size_t r = 1; r < rows.size() && gifts == "0,1,1"; ++r) {
    const std::size_t cells = rows[r]["shown"].size();
    const std::size_t theirs = r < other.size() ? other[r]["shown"].size() : 0;
    if (cells > theirs) gifts += "," + std::to_string(r) + "," + std::to_string(cells - 1) + ",0";
  }
  ASSERT_NE(gifts, "0,1,1") << "the challenge's grid has every cell of the ordinary level's";
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"dis_lv40", gifts}, {"gwn4_10", R"({"hw":[1]})"}}));
  const json before = Run("wait 3\n");

  const json played = Run(Enter() + "wait 3\n");
  ASSERT_EQ(played["challenge"]["flag"], true);
  for (const json& row : played["rows"])
    for (const json& shown : row["shown"]) EXPECT_FALSE(shown.get<bool>()) << row["word"] << ": no letter given";
  for (const char* key : {"gjs", "fnwp", "fnw40", "stRand", "dis_lv40", "gwn4_10"})
    EXPECT_EQ(played["store"].value(key, json()), before["store"].value(key, json())) << key;
  EXPECT_EQ(played["store"]["dis_lv40"], gifts);
}

// The game killed with SIGKILL at moments spread over a won round, from its first half on through the
// result's count and its milestone payment: whatever the moment, the next start plays the ordinary level
// as it was, the milestones' coins and the day's statistics are both saved or neither, and a replay of
// the day pays what is left of the milestones, so that they are paid once in all.
TEST_F(ChallengePlayFlow, AKillDuringARoundNeitherHarmsOrdinaryPlayNorPaysTheMilestonesTwice) {
  constexpr int kRounds = 8;
  constexpr int kMilestoneCoins = 15 + 45 + 90;
  const fs::path fresh = dir / "fresh";
  fs::copy(dir / "data", fresh, fs::copy_options::recursive);
  const auto copyOfFresh = [&](const std::string& name) {
    const fs::path data = dir / name;
    fs::copy(fresh, data, fs::copy_options::recursive);
    return data;
  };
  const auto command = [&](const fs::path& data, const std::string& script) {
    const fs::path file = data.string() + ".txt";
    std::ofstream(file) << script;
    return std::string(NISO_BINARY) + " " + Flags() + " --script " + file.string() + " --data-dir " + data.string();
  };
  // The menu as the next start shows it, then the ordinary level it opens.
  struct Look {
    json menu, level;
  };
  const auto look = [&](const fs::path& data) {
    const niso_test::Result r = niso_test::RunCommand(
        command(data, "wait 3\n" + DumpLine("menu.json") + "tap PlayButton\nwait 3\n" + DumpLine("level.json")));
    EXPECT_EQ(r.status, 0) << r.output;
    return Look{Dump("menu.json"), Dump("level.json")};
  };
  const Look before = look(copyOfFresh("before"));
  const int coins = before.menu["coins"];

  // A won round: the first half to its target, the second half to its full target.
  const json start = Run(Enter());
  const std::string circle = start["letters"];
  std::vector<std::string> words;
  for (const json& row : start["rows"]) words.push_back(row["word"]);
  int points = 0;
  std::vector<std::string> left = words;
  const std::string half = ChallengePlayView::kSecondHalf;
  const std::string firstHalf =
      SwipesTo(left, circle, 3, start["challenge"]["target"], points) + "until " + half + " 5\ntap " + half + "\nwait 3\n";
  const json second = Run(Enter() + firstHalf);
  ASSERT_EQ(second["challenge"]["half"], 2);
  const int fullTarget = second["challenge"]["target"];
  points = second["challenge"]["score"];
  std::vector<std::string> rebuilt = words;  // the second half's grid starts again
  const std::string round = Enter() + firstHalf + SwipesTo(rebuilt, second["letters"], 4, fullTarget, points) +
                            "until " + ChallengePlayView::kSkipCount + " 10\nwait 10\n";
  ASSERT_GE(points, fullTarget);

  // How long a round goes on once its first half is laid out, and once its count starts, here and now:
  // half the kills spread over the round, half over its count and its payment.
  constexpr const char* kRoundMark = "Points Number";
  constexpr const char* kCountMark = "[Challenge] result";
  const auto tailAfter = [&](const char* mark, const std::string& name) {
    return niso_test::RunOnAfterMark(command(copyOfFresh(name), round), mark, std::nullopt);
  };
  const std::chrono::duration<double> roundTail = tailAfter(kRoundMark, "timing_round"),
                                      countTail = tailAfter(kCountMark, "timing_count"),
                                      paidTail = tailAfter("[Challenge] paid", "timing_paid");
  ASSERT_GT(paidTail.count(), 0) << "the round never paid";
  const std::chrono::duration<double> count = (countTail - paidTail) * 1.5;

  int paidWhenKilled = 0;
  for (int r = 0; r < 2 * kRounds; ++r) {
    const bool inCount = r >= kRounds;
    const std::chrono::duration<double> killAfter = (inCount ? count : roundTail) * ((r % kRounds) + 0.5) / kRounds;
    SCOPED_TRACE(testing::Message() << "killed " << killAfter.count() << " s after " << (inCount ? kCountMark : kRoundMark));
    const fs::path data = copyOfFresh("round" + std::to_string(r));
    niso_test::RunOnAfterMark(command(data, round), inCount ? kCountMark : kRoundMark, killAfter);
    EXPECT_TRUE(niso_test::IntegrityOk(data / "niso.db"));

    const Look after = look(data);
    EXPECT_EQ(after.menu["challenge"]["flag"], false);
    EXPECT_EQ(after.level["chapterNumber"], 4);
    EXPECT_EQ(after.level["levelNumber"], 10);
    EXPECT_EQ(after.level["rows"], before.level["rows"]);
    for (const char* key : {"gjs", "fnw40", "stRand"}) EXPECT_EQ(after.level["store"][key], before.level["store"][key]) << key;
    const int gained = after.menu["coins"].get<int>() - (coins - kFee);
    const json tag = json::parse(after.menu["store"].value("ch_tag", std::string("{}")));
    const bool paid = gained != 0;
    paidWhenKilled += paid;
    EXPECT_TRUE(gained == 0 || gained == kMilestoneCoins) << gained << " coins: the entry once, the milestones whole or not at all";
    EXPECT_EQ(tag.value("reward", 0), gained) << "the milestones' coins and their statistics together";
    EXPECT_EQ(tag.value("win", 0), paid ? 1 : 0);

    // The day played again to its end: the milestones in all once, the win counted with each round won.
    const niso_test::Result replay = niso_test::RunCommand(command(data, round + DumpLine("replay.json")));
    ASSERT_EQ(replay.status, 0) << replay.output;
    const json replayed = Dump("replay.json");
    EXPECT_EQ(replayed["challenge"]["result"], "won");
    EXPECT_EQ(replayed["coins"], coins - 2 * kFee + kMilestoneCoins) << "the milestones paid once";
    const json tagAfter = json::parse(replayed["store"]["ch_tag"].get<std::string>());
    EXPECT_EQ(tagAfter["reward"], kMilestoneCoins);
    EXPECT_EQ(tagAfter["win"], paid ? 2 : 1);
  }
  std::cout << "[ kills    ] " << paidWhenKilled << " of " << 2 * kRounds << " rounds had paid when killed; the round ran "
            << roundTail.count() << " s, its count and payment " << (countTail - paidTail).count() << " s\n";
}

// A player's first challenge: the menu's tutorial leads to the entry, and on the level screen the
// round's own tutorial holds the clock until its button, whose message and clock then follow in turn.
TEST_F(ChallengePlayFlow, TheFirstRoundsTutorialHoldsTheClockUntilItsButton) {
  const json record = {{"lastCh", 4}, {"lastLv", 10}, {"curCh", 4}, {"curLv", 10}, {"allLv", 40}, {"lalv", 40}};
  fs::remove_all(dir / "data");
  // The free hint's tutorial is still due: the ordinary level shows it, a challenge round never does.
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 0}}));
  const std::string tutorial = "Canvas/Tutorial_" + std::to_string(LevelStartUp::kChallengeTutorial);
  Run(std::string("wait 3\nuntil ") + ChallengeTutorialView::kStart + " 5\ntap " + ChallengeTutorialView::kStart +
      "\nwait 0.5\ntap " + ChallengeButtonView::kButton + "\nwait 0.5\ntap " + ChallengePanelView::kStart +
      "\nwait 0.5\nanswer ok\nuntil " + tutorial + " 8\n" + DumpLine("held.json") + "wait 5\n" +
      DumpLine("still.json") + "tap " + tutorial + "/Close\nwait 0.4\n" + DumpLine("closed.json") +
      "wait 0.4\n" + DumpLine("message.json") + "wait 3\n");
  const json held = Dump("held.json"), still = Dump("still.json"), closed = Dump("closed.json"),
             message = Dump("message.json"), end = Dump("end.json");
  ASSERT_EQ(held["challenge"]["flag"], true);
  EXPECT_EQ(held["tutorial"], LevelStartUp::kChallengeTutorial);
  const int full = Seconds(held["challenge"]["clock"]);
  EXPECT_GE(full, 90);
  EXPECT_EQ(Seconds(still["challenge"]["clock"]), full) << "the clock waits for the tutorial";
  EXPECT_NE(held["alarm"], "شروع نیمه اول") << "the first half's message waits for the tutorial too";
  EXPECT_EQ(closed["tutorial"], -1);
  EXPECT_NE(closed["alarm"], "شروع نیمه اول");
  EXPECT_EQ(message["alarm"], "شروع نیمه اول");
  EXPECT_EQ(Seconds(message["challenge"]["clock"]), full) << "the clock starts after the message";
  // It ran 2.65 s of the 3.8 after the button.
  EXPECT_LE(Seconds(end["challenge"]["clock"]), full - 2);
  EXPECT_GE(Seconds(end["challenge"]["clock"]), full - 3);
  EXPECT_EQ(end["tutorial"], -1);
}

}  // namespace
