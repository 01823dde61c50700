// The daily challenge played through the real program headless, on a fixed clock, by a player in the
// middle of an ordinary level: the day's level, scores by length, the two halves, the clock's end, the
// milestones once a day, and the ordinary level as it was, also after a stop during a challenge.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/challenge/challenge_button_view.h"
#include "app/challenge/challenge_panel_view.h"
#include "app/challenge/challenge_play_view.h"
#include "content_words.h"
#include "niso_run.h"
#include "support/store_file.h"

namespace {

using nlohmann::json;

// 2026-12-24 03:00 UTC, and 11 March 2019, the calendar's first day.
constexpr std::int64_t kNow = 1798081200;
constexpr std::int64_t kFirstDay = 1552262400;
constexpr int kFee = 30;

int Letters(const std::string& word) { return static_cast<int>(niso_test::Letters(word).size()); }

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
  json Dump(const std::string& name) { return niso_test::LoadJson(dir / name); }
  std::string DumpLine(const std::string& name) { return "dump " + (dir / name).string() + "\n"; }
  json Run(const std::string& script) {
    const niso_test::Result r = Niso(script + DumpLine("end.json"),
                                     "--headless --country ir --seed 3 --offline --now " + std::to_string(kNow));
    EXPECT_EQ(r.status, 0) << r.output;
    return Dump("end.json");
  }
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
  const int secondsLeft = std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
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

}  // namespace
