// Hints, extra words and the word book through the niso program, from a new player's third level on.
// Words come from the snapshots and the shipped dictionary, never from this file.
#include <algorithm>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "content_words.h"
#include "niso_run.h"
#include "play_session.h"
#include "support/store_file.h"

namespace {

using nlohmann::json;
using niso_test::FoldAlef;
using niso_test::Letters;
using niso_test::fs::path;

class WordAssistFlow : public niso_test::PlaySession {
 protected:
  static void SetUpTestSuite() {
    std::ifstream list(path(NISO_CONTENT_DIR) / "allwords.txt");
    for (std::string line; std::getline(list, line);) {
      std::vector<std::string> letters = Letters(line);
      if (letters.size() < 2) continue;
      std::sort(letters.begin(), letters.end());
      dictionary.push_back({line, std::move(letters)});
    }
  }

  // Dictionary words the circle spells that are not rows of the level.
  static std::vector<std::string> ExtraWords(const json& level) {
    std::vector<std::string> circle = Letters(level["letters"]);
    std::sort(circle.begin(), circle.end());
    std::set<std::string> rows;
    for (const json& row : level["rows"]) rows.insert(FoldAlef(row["word"]));
    std::vector<std::string> out;
    for (const Entry& entry : dictionary)
      if (std::includes(circle.begin(), circle.end(), entry.letters.begin(), entry.letters.end()) &&
          !rows.count(entry.word))
        out.push_back(entry.word);
    return out;
  }

  // The extra words the level takes into the book: none shorter than its shortest row.
  static std::vector<std::string> BookWords(const json& level) {
    std::size_t shortest = SIZE_MAX;
    for (const json& row : level["rows"]) shortest = std::min(shortest, Letters(row["word"]).size());
    std::vector<std::string> words = ExtraWords(level);
    std::erase_if(words, [&](const std::string& word) { return Letters(word).size() < shortest; });
    return words;
  }

  static std::vector<std::string> Shown(const json& snap, std::size_t rows) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows && i < snap["rows"].size(); ++i) {
      std::string flags;
      for (const json& cell : snap["rows"][i]["shown"]) flags += cell.get<bool>() ? '1' : '0';
      out.push_back(flags);
    }
    return out;
  }

  // A word with its letters in order, so that a circle spells it when they are a part of the circle's.
  struct Entry {
    std::string word;
    std::vector<std::string> letters;
  };
  static inline std::vector<Entry> dictionary;
};

TEST_F(WordAssistFlow, HintsChargeTheBookFillsOnceAndPaysItsReward) {
  ASSERT_GT(dictionary.size(), 1000u) << "the built content's dictionary";
  json level;
  const std::string enter = EnterLevel(3, level);
  ASSERT_EQ(level["fakeLevel"], 3);
  ASSERT_GE(level["rows"].size(), 3u);
  // The shortest first: later circles spell them most often.
  std::vector<std::string> extra = ExtraWords(level);
  std::stable_sort(extra.begin(), extra.end(),
                   [](const std::string& a, const std::string& b) { return Letters(a).size() < Letters(b).size(); });
  ASSERT_GE(extra.size(), 5u) << level["letters"];

  // Two hints: row 1's first letter, then row 2's, at the price in force each (the built-in
  // configuration's welcome offer may lower it); then hints until the coins run short, and one more
  // that charges nothing.
  const int coins = level["coins"];
  const int price = level["hintPrice"];
  ASSERT_GT(price, 0);
  ASSERT_GE(coins, 2 * price);
  std::string hints = enter + "tap HintButton\nwait 0.2\ndump " + (dir / "h1.json").string() +
                      "\ntap HintButton\nwait 0.2\ndump " + (dir / "h2.json").string() + "\n";
  for (int spent = 2 * price; coins - spent >= price; spent += price) hints += "tap HintButton\nwait 0.2\n";
  hints += "dump " + (dir / "short.json").string() + "\ntap HintButton\nwait 0.2\n";
  const json afterHints = Session(hints);
  const json h1 = niso_test::LoadJson(dir / "h1.json");
  const json h2 = niso_test::LoadJson(dir / "h2.json");
  const std::size_t rows = level["rows"].size();
  std::vector<std::string> expected = Shown(level, rows);
  expected[0][0] = '1';
  EXPECT_EQ(Shown(h1, rows), expected);
  EXPECT_EQ(h1["coins"], coins - price);
  expected[1][0] = '1';
  EXPECT_EQ(Shown(h2, rows), expected);
  EXPECT_EQ(h2["coins"], coins - 2 * price);
  const json shortOfCoins = niso_test::LoadJson(dir / "short.json");
  EXPECT_LT(shortOfCoins["coins"].get<int>(), price);
  EXPECT_EQ(afterHints["coins"], shortOfCoins["coins"]) << "a hint without the coins charges nothing";
  EXPECT_EQ(afterHints["rows"], shortOfCoins["rows"]);

  // An extra word fills the book once; the same word again is refused; the fifth makes a reward wait.
  std::string words = enter + "swipe " + extra[0] + "\nwait 1.5\ndump " + (dir / "e1.json").string() + "\nswipe " +
                      extra[0] + "\nwait 0.3\ndump " + (dir / "again.json").string() + "\nwait 1.5\n";
  for (int i = 1; i < 5; ++i) words += "swipe " + extra[i] + "\nwait 1.5\n";
  const json five = Session(words);
  const json e1 = niso_test::LoadJson(dir / "e1.json");
  EXPECT_EQ(e1["book"], (json{{"a", 1}, {"b", 0}, {"c", 1}, {"reward", false}}));
  const json again = niso_test::LoadJson(dir / "again.json");
  EXPECT_EQ(again["alarm"], "این کلمه قبلا پیدا شده!");
  EXPECT_EQ(again["book"], e1["book"]);
  EXPECT_EQ(five["book"], (json{{"a", 5}, {"b", 0}, {"c", 5}, {"reward", true}}));
  EXPECT_EQ(Shown(e1, rows), Shown(afterHints, rows)) << "the hint letters are back after a restart";

  // Collecting pays 10 and starts the next book level.
  const json collected = Session(enter + "tap BookButton\nwait 0.5\ntap BookCollect\nwait 0.5\nanswer ok\nwait 3\n");
  EXPECT_EQ(collected["coins"], five["coins"].get<int>() + 10);
  EXPECT_EQ(collected["book"], (json{{"a", 0}, {"b", 1}, {"c", 5}, {"reward", false}}));

  // A later level whose circle spells a word already in the book refuses it too. No level repeats
  // another's letters, so on the way the player finds every extra word too: one of them comes back
  // sooner than one of level 3's.
  std::set<std::string> found(extra.begin(), extra.begin() + 5);
  Session(enter + SolveLines(level));
  for (int later = 0; later < 12; ++later) {
    const std::string lines = Enter(level);
    const std::vector<std::string> words = BookWords(level);
    for (const std::string& word : words) {
      if (!found.count(word)) continue;
      const json refused = Session(lines + "swipe " + word + "\nwait 0.3\n");
      EXPECT_EQ(refused["alarm"], "این کلمه قبلا پیدا شده!") << word << " at level " << level["fakeLevel"];
      EXPECT_EQ(refused["book"], level["book"]);
      return;
    }
    std::string finds = lines;
    for (const std::string& word : words) finds += "swipe " + word + "\nwait 1.5\n";
    Session(finds + "dump " + (dir / "finds.json").string() + "\n" + SolveLines(level));
    const json book = niso_test::LoadJson(dir / "finds.json")["book"];
    EXPECT_EQ(book["c"], level["book"]["c"].get<int>() + static_cast<int>(words.size())) << "at level " << level["fakeLevel"];
    found.insert(words.begin(), words.end());
  }
  ADD_FAILURE() << "no level of twelve after level 3 spells a word found before it";
}

// Chapter 21 level 1 and chapter 2 level 11 write the same digits one after the other: the hints
// bought on the first neither show on a replay of the second nor go when that replay is solved.
TEST_F(WordAssistFlow, HintsBoughtOnALevelSurviveTheReplayOfAnotherWhoseNumbersSpellTheSame) {
  const std::vector<int> sizes = niso_test::ChapterSizes(NISO_CONTENT_DIR);
  ASSERT_GE(sizes.size(), 21u);
  ASSERT_GE(sizes[1], 11);
  const int replayRunning = sizes[0] + 11;
  const int running = std::accumulate(sizes.begin(), sizes.begin() + 20, 0) + 1;
  const auto record = [&](int curCh, int curLv, int allLv) {
    return json{{"lastCh", 21}, {"lastLv", 1}, {"curCh", curCh}, {"curLv", curLv}, {"allLv", allLv}, {"lalv", running}}
        .dump();
  };
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data",
                                   {{"gjs", record(21, 1, running)}, {"tut", 2}, {"tut2", 1}, {"cht_name", "{ }"}}));

  json level;
  const json hinted = Session(Enter(level) + "tap HintButton\nwait 0.3\ntap HintButton\nwait 0.3\n");
  ASSERT_EQ(hinted["chapterNumber"], 21);
  ASSERT_EQ(hinted["levelNumber"], 1);
  const std::size_t rows = hinted["rows"].size();
  std::vector<std::string> expected = Shown(level, rows);
  expected[0][0] = expected[1][0] = '1';
  ASSERT_EQ(Shown(hinted, rows), expected);

  // The replay, chosen as the chapter list leaves it (the list forgets the circle's saved order).
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record(2, 11, replayRunning)}}));
  const std::string replay = "wait 3\ntap ChaptersButton\nuntil Chapter_21\nwait 0.5\ntap ChapterBackButton\n"
                             "wait 1\ntap PlayButton\nuntil RearrangeButton\nwait 2\n";
  const json replayed = Session(replay);
  ASSERT_EQ(replayed["chapterNumber"], 2);
  ASSERT_EQ(replayed["levelNumber"], 11);
  for (const json& row : replayed["rows"])
    for (const json& shown : row["shown"]) EXPECT_FALSE(shown.get<bool>()) << row["word"] << ": a letter for free";
  Session(replay + SolveLines(replayed));

  const std::string back = "wait 3\ntap ChaptersButton\nuntil Chapter_21\nwait 0.5\ntap Chapter_21\nuntil Level_" +
                           std::to_string(running) + "\nwait 0.1\ntap Level_" + std::to_string(running) +
                           "\nuntil RearrangeButton\nwait 2\n";
  const json again = Session(back);
  ASSERT_EQ(again["chapterNumber"], 21);
  ASSERT_EQ(again["levelNumber"], 1);
  EXPECT_EQ(Shown(again, rows), expected) << "the hints paid for are there";
  EXPECT_EQ(again["coins"], hinted["coins"]);
}

// A save of an older version, whose key for chapter 21 level 1 was "gwn211": its hints show on the level
// the player was on, under the level's own key from then on.
TEST_F(WordAssistFlow, AnOlderSavesHintsShowOnTheLevelItWasPlaying) {
  const std::vector<int> sizes = niso_test::ChapterSizes(NISO_CONTENT_DIR);
  ASSERT_GE(sizes.size(), 21u);
  const int running = std::accumulate(sizes.begin(), sizes.begin() + 20, 0) + 1;
  const json record = {{"lastCh", 21}, {"lastLv", 1},       {"curCh", 21},
                       {"curLv", 1},   {"allLv", running}, {"lalv", running}};
  ASSERT_TRUE(niso_test::WriteKeys(dir / "data", {{"gjs", record.dump()},
                                                  {"tut", 2},
                                                  {"tut2", 1},
                                                  {"cht_name", "{ }"},
                                                  {"gwn211", R"({"hw":[1,1]})"}}));
  json level;
  Enter(level);
  ASSERT_EQ(level["chapterNumber"], 21);
  ASSERT_GE(level["rows"].size(), 2u);
  EXPECT_EQ(Shown(level, 2)[1].substr(0, 2), "11");
  EXPECT_EQ(level["store"].value("gwn21_1", ""), R"({"hw":[1,1]})");
  EXPECT_FALSE(level["store"].contains("gwn211"));
}

}  // namespace
