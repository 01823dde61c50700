// The game end to end through the niso program: every word comes from the snapshots, never from this
// file, so the tests follow whatever content the build shipped.
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ad_settings.h"
#include "content_words.h"
#include "app/level/chapter_list_view.h"
#include "app/level/completed_panel_view.h"
#include "app/level/tutorial_panel_view.h"
#include "support/store_file.h"

namespace {

using niso_test::WriteKeys;

using niso_test::ChapterSizes;
using niso_test::FoldAlef;
using niso_test::Letters;

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kAlreadyFound = "این کلمه یکبار وارد شده!";

bool Active(const json& snap, const std::string& name) {
  for (const auto& n : snap["active"])
    if (n == name) return true;
  return false;
}

std::vector<bool> Found(const json& snap) {
  std::vector<bool> found;
  for (const auto& row : snap["rows"]) found.push_back(row["found"].get<bool>());
  return found;
}

std::vector<std::string> Words(const json& snap) {
  std::vector<std::string> words;
  for (const auto& row : snap["rows"]) words.push_back(row["word"]);
  return words;
}

json Progress(const json& snap) {
  return json::parse(snap["store"].value("gjs", std::string("{}")), nullptr, false);
}

bool HasCoinRow(const json& snap) { return !snap["rows"].empty() && snap["rows"].back()["coin"].get<bool>(); }

std::string Swipes(const std::vector<std::string>& words) {
  std::string script;
  for (const std::string& word : words) script += "swipe " + word + "\nwait 0.3\n";
  return script;
}

// The extra-word dictionary of the content, one word a line, compared with alef madda as plain alef.
std::set<std::string> Dictionary() {
  const fs::path content = NISO_CONTENT_DIR;
  std::ifstream manifestFile(content / "manifest.json");
  const json manifest = json::parse(manifestFile, nullptr, false);
  std::set<std::string> words;
  if (!manifest.is_object()) return words;
  std::ifstream list(content / manifest.value("allwords", std::string("allwords.txt")));
  for (std::string line; std::getline(list, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) words.insert(FoldAlef(line));
  }
  return words;
}


// How a new session on a data folder meets its level: the level's snapshot with the circle laid out,
// and the script lines that bring the session to that circle, ready for swipes.
struct Start {
  json level;
  std::string opening;
};

class PlayFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("niso_play_flow_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Runs one headless session over `data`; {dir} in the script stands for the test folder.
  int Niso(std::string script, const fs::path& data, std::string& output) {
    for (std::size_t at; (at = script.find("{dir}")) != std::string::npos;) script.replace(at, 5, dir.string());
    const fs::path file = dir / "script.txt";
    std::ofstream(file) << script;
    const std::string command = std::string(NISO_BINARY) + " --headless --country ir --seed 11 --script " +
                                file.string() + " --data-dir " + data.string() + flags + " 2>&1";
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int raw = pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  json Dump(const std::string& name) {
    std::ifstream in(dir / name);
    return json::parse(in, nullptr, false);
  }

  // Starts a session only to look: a returning player lands on the menu and is taken into the level.
  // A one-time tutorial shown here is used up; the swipe tutorial of the first level comes back.
  Start StartOf(const fs::path& data) {
    std::string out;
    Start start;
    if (Niso("wait 3\ndump {dir}/look.json\n", data, out) != 0) return start;
    start.level = Dump("look.json");
    if (start.level["scene"] == "Menu" &&
        Niso("wait 3\ntap PlayButton\nuntil RearrangeButton\nwait 4\ndump {dir}/look.json\n", data, out) != 0)
      return {};
    start.level = Dump("look.json");
    if (!start.level.is_object() || start.level["scene"] != "Level") return {};
    const std::string tut = start.level["store"].value("tut", std::string("0"));
    start.opening = "wait 3\n";
    if (tut != "0") start.opening += "tap PlayButton\nuntil RearrangeButton\n";
    if (start.level["tutorial"] == 0)
      start.opening += "until Canvas/Tutorial_0/Close\ntap Canvas/Tutorial_0/Close\n";
    start.opening += "until CircleWord_" + std::to_string(Letters(start.level["letters"]).size()) + "\nwait 0.7\n";
    return start;
  }

  // One session that finds every word of the level and moves on to the next.
  bool Solve(const Start& start, const fs::path& data, std::string& out) {
    return Niso(start.opening + Swipes(Words(start.level)) + "until NextLevelButton\ntap NextLevelButton\nwait 3\n",
                data, out) == 0;
  }

  // A data folder whose player stands at the first level of `chapter` and has seen every tutorial.
  fs::path AtChapter(int chapter, const std::vector<int>& sizes) {
    const int running = std::accumulate(sizes.begin(), sizes.begin() + (chapter - 1), 0) + 1;
    const json record = {{"lastCh", chapter}, {"lastLv", 1}, {"curCh", chapter},
                         {"curLv", 1},        {"allLv", running}, {"lalv", running}};
    const fs::path data = dir / ("chapter_" + std::to_string(chapter));
    if (!WriteKeys(data, {{"gjs", record.dump()}, {"tut", 2}, {"tut2", 1}})) return {};
    return data;
  }

  // The shipped settings with every ad off, for flows whose screens an interstitial would cover.
  void WithoutAds() {
    flags = niso_test::WithAdSettings(dir, [](json& ads) { ads["ads"]["Settings"]["OfflineMode"] = false; });
  }

  fs::path dir;
  std::string flags;
};

TEST_F(PlayFlow, NewPlayerSolvesTheFirstLevelAcrossARestartAndReturnsToTheMenu) {
  std::string out;
  const fs::path data = dir / "data";

  // The words of the first level, read from a throwaway install that only looks at it.
  ASSERT_EQ(Niso("wait 3\ndump {dir}/probe.json\n", dir / "probe", out), 0) << out;
  const json probe = Dump("probe.json");
  ASSERT_EQ(probe["scene"], "Level");
  ASSERT_GE(probe["rows"].size(), 2u) << "the first level needs a row to keep for after the restart";
  std::vector<std::string> words;
  for (const auto& row : probe["rows"]) words.push_back(row["word"]);
  const std::string first = words.front();

  // A pair of circle letters that spells no row of the level.
  const std::vector<std::string> letters = Letters(probe["letters"]);
  ASSERT_GE(letters.size(), 2u);
  std::string wrong;
  for (std::size_t i = 0; i < letters.size() && wrong.empty(); ++i)
    for (std::size_t j = 0; j < letters.size() && wrong.empty(); ++j)
      if (i != j && std::find(words.begin(), words.end(), letters[i] + letters[j]) == words.end())
        wrong = letters[i] + letters[j];
  ASSERT_FALSE(wrong.empty());

  // First session on a fresh folder: the tutorial, one word, the same word again, a wrong pair.
  ASSERT_EQ(Niso("wait 3\ndump {dir}/start.json\ntap Tutorial_0/Close\nwait 0.5\ndump {dir}/closed.json\n"
                 "swipe " + first + "\nwait 0.2\ndump {dir}/word.json\nwait 2\n"
                 "swipe " + first + "\nwait 0.2\ndump {dir}/again.json\nwait 2\n"
                 "swipe " + wrong + "\nwait 0.2\ndump {dir}/wrong.json\nwait 2\ndump {dir}/quit.json\n",
                 data, out),
            0)
      << out;
  const json start = Dump("start.json");
  EXPECT_EQ(start["scene"], "Level");
  EXPECT_EQ(start["fakeLevel"], 1);
  EXPECT_EQ(start["chapterNumber"], 1);
  EXPECT_EQ(start["levelNumber"], 1);
  EXPECT_EQ(start["tutorial"], 0);
  EXPECT_TRUE(Active(start, std::string(TutorialPanelView::kPanelPrefix) + "0"));
  EXPECT_EQ(start["rows"].size(), words.size());

  const json closed = Dump("closed.json");
  EXPECT_EQ(closed["tutorial"], -1);
  EXPECT_FALSE(Active(closed, std::string(TutorialPanelView::kPanelPrefix) + "0"));

  const json word = Dump("word.json");
  std::vector<bool> expected(words.size(), false);
  expected[0] = true;
  EXPECT_EQ(Found(word), expected) << "the swiped word's row, and only it, is found";
  EXPECT_EQ(word["alarm"], "");

  const json again = Dump("again.json");
  EXPECT_EQ(again["alarm"], "این کلمه یکبار وارد شده!");
  EXPECT_EQ(Found(again), expected);

  const json wrongSnap = Dump("wrong.json");
  EXPECT_EQ(Found(wrongSnap), expected) << "a wrong pair finds no row";
  EXPECT_EQ(wrongSnap["rows"], word["rows"]) << "a wrong pair changes no row";
  const json quit = Dump("quit.json");
  EXPECT_NE(quit["letters"], "");

  // Second session over the same folder: the found row is back and the circle keeps its order.
  ASSERT_EQ(Niso("wait 3\ndump {dir}/restart.json\n", data, out), 0) << out;
  const json restart = Dump("restart.json");
  EXPECT_EQ(restart["scene"], "Level");
  EXPECT_EQ(restart["fakeLevel"], 1);
  EXPECT_EQ(Found(restart), expected) << "the found row is restored";
  EXPECT_EQ(restart["rows"][0]["shown"], word["rows"][0]["shown"]);
  EXPECT_EQ(restart["letters"], quit["letters"]) << "the circle keeps its order across a restart";

  // Third session: the remaining words complete the level (the swipe tutorial comes back while the
  // first level is unsolved, and is closed again).
  std::string rest = restart["tutorial"] == 0 ? "tap Tutorial_0/Close\nwait 0.5\n" : "";
  for (std::size_t i = 1; i < words.size(); ++i) rest += "swipe " + words[i] + "\nwait 0.6\n";
  ASSERT_EQ(Niso("wait 3\n" + rest + "wait 3\ndump {dir}/complete.json\n"
                 "tap NextLevelButton\nwait 3\ndump {dir}/next.json\n",
                 data, out),
            0)
      << out;
  const json complete = Dump("complete.json");
  EXPECT_EQ(Found(complete), std::vector<bool>(words.size(), true));
  EXPECT_TRUE(Active(complete, CompletedPanelView::kNextLevel));

  const json next = Dump("next.json");
  EXPECT_EQ(next["scene"], "Level");
  EXPECT_EQ(next["fakeLevel"], 2);
  EXPECT_EQ(next["levelNumber"], 2);
  EXPECT_FALSE(Active(next, CompletedPanelView::kNextLevel));
  for (const auto& row : next["rows"]) EXPECT_FALSE(row["found"].get<bool>());
  const json progress = Progress(next);
  ASSERT_TRUE(progress.is_object()) << next["store"].dump();
  EXPECT_EQ(progress.value("curLv", 0), 2);
  EXPECT_EQ(progress.value("lalv", 0), 2);

  // The same player comes back: past the first level, the game opens on the menu.
  ASSERT_EQ(Niso("wait 3\ndump {dir}/return.json\n", data, out), 0) << out;
  const json back = Dump("return.json");
  EXPECT_EQ(back["store"].value("tut", std::string()), "1");
  EXPECT_EQ(back["scene"], "Menu");
  EXPECT_TRUE(Active(back, ChapterListView::kPlay));
  EXPECT_TRUE(Active(back, ChapterListView::kChapters));
  EXPECT_EQ(back["fakeLevel"], 2);
}

// Words the grid does not take, in a level whose shortest row has three letters or more: each shows
// its message (or none) and leaves the grid, the coins and the store as they were.
TEST_F(PlayFlow, RefusedWordsShowTheirMessageAndChangeNothing) {
  const std::vector<int> sizes = ChapterSizes(NISO_CONTENT_DIR);
  ASSERT_FALSE(sizes.empty()) << "no chapter size list in " << NISO_CONTENT_DIR;
  Start start;
  std::size_t shortest = 0, longest = 0;
  for (int chapter = 1; chapter <= static_cast<int>(sizes.size()) && shortest < 3; ++chapter) {
    start = StartOf(AtChapter(chapter, sizes));
    ASSERT_TRUE(start.level.is_object()) << "chapter " << chapter << " does not open on its first level";
    shortest = 100, longest = 0;
    for (const std::string& word : Words(start.level)) {
      shortest = std::min(shortest, Letters(word).size());
      longest = std::max(longest, Letters(word).size());
    }
  }
  ASSERT_GE(shortest, 3u) << "no chapter opens with a level whose answers all have three letters or more";
  const fs::path data = dir / ("chapter_" + std::to_string(start.level["chapterNumber"].get<int>()));

  const std::vector<std::string> words = Words(start.level);
  const std::vector<std::string> letters = Letters(start.level["letters"]);
  ASSERT_GE(letters.size(), shortest);
  // As many circle letters as the shortest row, spelling neither a row nor an extra word.
  const std::set<std::string> dictionary = Dictionary();
  ASSERT_FALSE(dictionary.empty()) << "no extra-word list in " << NISO_CONTENT_DIR;
  std::vector<std::size_t> order(letters.size());
  std::iota(order.begin(), order.end(), 0);
  std::string wrong;
  do {
    std::string word;
    for (std::size_t i = 0; i < shortest; ++i) word += letters[order[i]];
    if (std::find(words.begin(), words.end(), word) == words.end() && !dictionary.contains(FoldAlef(word)))
      wrong = word;
  } while (wrong.empty() && std::next_permutation(order.begin(), order.end()));
  ASSERT_FALSE(wrong.empty());

  struct Case {
    const char* what;
    std::string word;
    std::string alarm;
  };
  const std::vector<Case> cases = {
      {"one letter", letters[0], ""},
      {"a pair, shorter than every row", letters[0] + letters[1],
       "باید بین " + std::to_string(shortest) + " تا " + std::to_string(longest) + " حرف وارد کنید!"},
      {"circle letters that spell no word", wrong, ""},
  };
  std::string script = start.opening + "dump {dir}/ready.json\n";
  for (std::size_t i = 0; i < cases.size(); ++i)
    script += "swipe " + cases[i].word + "\nwait 0.2\ndump {dir}/refused_" + std::to_string(i) +
              ".json\nwait 2\ndump {dir}/later_" + std::to_string(i) + ".json\n";
  std::string out;
  ASSERT_EQ(Niso(script, data, out), 0) << out;

  const json ready = Dump("ready.json");
  ASSERT_EQ(ready["rows"], start.level["rows"]);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const json refused = Dump("refused_" + std::to_string(i) + ".json");
    EXPECT_EQ(refused["alarm"], cases[i].alarm);
    EXPECT_EQ(refused["spelled"], "") << "the selection is cleared";
    EXPECT_EQ(refused["rows"], ready["rows"]);
    EXPECT_EQ(refused["coins"], ready["coins"]);
    const json later = Dump("later_" + std::to_string(i) + ".json");
    EXPECT_EQ(later["alarm"], "") << "the bubble goes after its time";
    EXPECT_EQ(later["store"], ready["store"]) << "a refused word saves nothing";
  }
}

// The coin row pays its length once for a running level, however often the level is restarted.
TEST_F(PlayFlow, TheCoinRowPaysOnceAcrossARestart) {
  const fs::path data = dir / "data";
  const std::vector<int> sizes = ChapterSizes(NISO_CONTENT_DIR);
  ASSERT_FALSE(sizes.empty());
  std::string out;
  Start start = StartOf(data);
  for (int solved = 0; start.level.is_object() && !HasCoinRow(start.level) && solved < sizes[0]; ++solved) {
    ASSERT_TRUE(Solve(start, data, out)) << out;
    start = StartOf(data);
  }
  ASSERT_TRUE(start.level.is_object());
  ASSERT_TRUE(HasCoinRow(start.level)) << "no coin row in the first chapter";
  const std::vector<std::string> words = Words(start.level);
  const std::string coinWord = words.back();
  const int fakeLevel = start.level["fakeLevel"];
  const int before = start.level["coins"];

  ASSERT_EQ(Niso(start.opening + "swipe " + coinWord + "\nwait 0.3\ndump {dir}/paid.json\n", data, out), 0) << out;
  const json paid = Dump("paid.json");
  EXPECT_TRUE(paid["rows"].back()["found"].get<bool>());
  EXPECT_EQ(paid["coins"], before + static_cast<int>(Letters(coinWord).size())) << "one coin a letter";
  EXPECT_EQ(paid["store"].value("fcx", std::string()), std::to_string(fakeLevel));

  // A new process on the same level: the row comes back found and is no longer a coin row.
  const Start again = StartOf(data);
  ASSERT_TRUE(again.level.is_object());
  EXPECT_EQ(again.level["fakeLevel"], fakeLevel);
  EXPECT_TRUE(again.level["rows"].back()["found"].get<bool>());
  EXPECT_FALSE(HasCoinRow(again.level)) << "a paid coin row is drawn as an ordinary row";
  EXPECT_EQ(again.level["coins"], paid["coins"]);

  const std::vector<std::string> rest(words.begin(), words.end() - 1);
  ASSERT_EQ(Niso(again.opening + "swipe " + coinWord + "\nwait 0.2\ndump {dir}/repeat.json\nwait 2\n" +
                     Swipes(rest) + "until NextLevelButton\ndump {dir}/solved.json\ntap NextLevelButton\nwait 3\n" +
                     "dump {dir}/next.json\n",
                 data, out),
            0)
      << out;
  const json repeat = Dump("repeat.json");
  EXPECT_EQ(repeat["alarm"], kAlreadyFound);
  EXPECT_EQ(repeat["coins"], paid["coins"]);
  EXPECT_EQ(Dump("solved.json")["coins"], paid["coins"]) << "solving the level pays nothing more";
  const json next = Dump("next.json");
  EXPECT_EQ(next["fakeLevel"], fakeLevel + 1);
  EXPECT_EQ(next["coins"], paid["coins"]);
  EXPECT_FALSE(next["store"].contains("fcx")) << "the paid mark goes with the solved level";
}

// Levels solved once are replayed from the chapter menu: the frontier stays, nothing pays again, and
// the replays lead back to the frontier level.
TEST_F(PlayFlow, TheChapterMenuReplaysSolvedLevelsWithoutMovingTheFrontier) {
  WithoutAds();
  const fs::path data = dir / "data";
  const std::vector<int> sizes = ChapterSizes(NISO_CONTENT_DIR);
  ASSERT_FALSE(sizes.empty());
  std::string out;
  // Levels from the first on, until one of them has paid its coin row.
  std::vector<json> solved;
  Start start = StartOf(data);
  while (start.level.is_object() && (solved.empty() || !HasCoinRow(solved.back())) &&
         static_cast<int>(solved.size()) < sizes[0]) {
    solved.push_back(start.level);
    ASSERT_TRUE(Solve(start, data, out)) << out;
    start = StartOf(data);
  }
  ASSERT_TRUE(start.level.is_object());
  ASSERT_TRUE(HasCoinRow(solved.back())) << "no coin row in the first chapter";
  const json frontier = Progress(start.level);
  ASSERT_TRUE(frontier.is_object());
  ASSERT_EQ(frontier.value("lalv", 0), static_cast<int>(solved.size()) + 1);
  const int coins = start.level["coins"];

  // The first level is picked from the list, and each replay's next button goes to the following one.
  std::string script = start.opening +
                       // The menu's fade-in takes the presses of its first 0.35 s, and a list button
                       // is laid out one frame after it appears.
                       "tap MenuButton\nuntil ChaptersButton\nwait 0.5\ntap ChaptersButton\n"
                       "until Chapter_1\nwait 0.1\ntap Chapter_1\nuntil Level_1\nwait 0.1\ntap Level_1\n"
                       "until RearrangeButton\n";
  for (std::size_t i = 0; i < solved.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    script += "until CircleWord_" + std::to_string(Letters(solved[i]["letters"]).size()) + "\nwait 0.7\n" +
              "dump {dir}/replay_" + n + ".json\n" + Swipes(Words(solved[i])) + "until NextLevelButton\n" +
              "dump {dir}/replayed_" + n + ".json\ntap NextLevelButton\nwait 1\n";
  }
  script += "wait 2\ndump {dir}/back.json\n";
  ASSERT_EQ(Niso(script, data, out), 0) << out;

  for (std::size_t i = 0; i < solved.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    SCOPED_TRACE("replay of level " + n);
    const json replay = Dump("replay_" + n + ".json");
    ASSERT_TRUE(replay.is_object());
    EXPECT_EQ(replay["scene"], "Level");
    EXPECT_EQ(replay["fakeLevel"], static_cast<int>(i) + 1);
    EXPECT_EQ(Words(replay), Words(solved[i])) << "the same level comes back";
    EXPECT_EQ(Found(replay), std::vector<bool>(solved[i]["rows"].size(), false));
    const json record = Progress(replay);
    EXPECT_EQ(record.value("curLv", 0), static_cast<int>(i) + 1);
    for (const char* field : {"lastCh", "lastLv", "lalv"}) EXPECT_EQ(record.value(field, 0), frontier[field]) << field;

    const json replayed = Dump("replayed_" + n + ".json");
    EXPECT_EQ(Found(replayed), std::vector<bool>(solved[i]["rows"].size(), true));
    EXPECT_EQ(replayed["coins"], coins) << "a replay pays nothing";
    const json after = Progress(replayed);
    for (const char* field : {"lastCh", "lastLv", "lalv"}) EXPECT_EQ(after.value(field, 0), frontier[field]) << field;
  }
  const json back = Dump("back.json");
  EXPECT_EQ(back["scene"], "Level");
  EXPECT_EQ(back["fakeLevel"], start.level["fakeLevel"]);
  EXPECT_EQ(Words(back), Words(start.level));
  EXPECT_EQ(HasCoinRow(back), HasCoinRow(start.level));
  EXPECT_EQ(Progress(back), frontier) << "after the replays the record is the frontier again";
  EXPECT_EQ(back["coins"], coins);
}

// The back key on the menu asks whether to quit; the dialog's answers.
TEST_F(PlayFlow, BackOnTheMenuAsksToQuit) {
  struct Case {
    const char* what;
    std::string answer;
    bool quits;
  };
  const std::vector<Case> cases = {
      {"a second back closes it", "back", false},
      {"its cancel button closes it", "answer cancel", false},
      {"its ok button quits", "answer ok", true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    const std::string n = std::to_string(i);
    // A player past the first level starts on the menu.
    const fs::path data = dir / ("menu_" + n);
    ASSERT_TRUE(WriteKeys(data, {{"tut", 1}}));
    std::string out;
    ASSERT_EQ(Niso("wait 3\nback\nwait 0.5\ndump {dir}/asked_" + n + ".json\n" + cases[i].answer +
                       "\nwait 0.5\ndump {dir}/answered_" + n + ".json\nback\nwait 0.5\ndump {dir}/again_" + n +
                       ".json\n",
                   data, out),
              0)
        << out;
    const json asked = Dump("asked_" + n + ".json");
    EXPECT_EQ(asked["scene"], "Menu");
    EXPECT_TRUE(asked["dialog"]["open"].get<bool>());
    EXPECT_EQ(asked["dialog"]["id"], "QuitGame");
    if (cases[i].quits) {
      EXPECT_FALSE(fs::exists(dir / ("answered_" + n + ".json"))) << "the game ended before the next line";
      continue;
    }
    const json answered = Dump("answered_" + n + ".json");
    EXPECT_EQ(answered["scene"], "Menu");
    EXPECT_FALSE(answered["dialog"]["open"].get<bool>());
    EXPECT_TRUE(Active(answered, ChapterListView::kPlay));
    const json again = Dump("again_" + n + ".json");
    EXPECT_TRUE(again["dialog"]["open"].get<bool>()) << "the back key asks again";
    EXPECT_EQ(again["dialog"]["id"], "QuitGame");
  }
}

}  // namespace
