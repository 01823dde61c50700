// A new player's first two levels, end to end through the niso program: every word comes from the
// snapshots, never from this file, so the test follows whatever content the build shipped.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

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
                                file.string() + " --data-dir " + data.string() + " 2>&1";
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

  fs::path dir;
};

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

// The letters of a UTF-8 text, one code point each.
std::vector<std::string> Letters(const std::string& text) {
  std::vector<std::string> out;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) out.emplace_back();
    out.back() += static_cast<char>(c);
  }
  return out;
}

json Progress(const json& snap) {
  return json::parse(snap["store"].value("gjs", std::string("{}")), nullptr, false);
}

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
  EXPECT_TRUE(Active(start, "Tutorial_0"));
  EXPECT_EQ(start["rows"].size(), words.size());

  const json closed = Dump("closed.json");
  EXPECT_EQ(closed["tutorial"], -1);
  EXPECT_FALSE(Active(closed, "Tutorial_0"));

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
  EXPECT_TRUE(Active(complete, "NextLevelButton"));

  const json next = Dump("next.json");
  EXPECT_EQ(next["scene"], "Level");
  EXPECT_EQ(next["fakeLevel"], 2);
  EXPECT_EQ(next["levelNumber"], 2);
  EXPECT_FALSE(Active(next, "NextLevelButton"));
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
  EXPECT_TRUE(Active(back, "PlayButton"));
  EXPECT_TRUE(Active(back, "ChaptersButton"));
  EXPECT_EQ(back["fakeLevel"], 2);
}

}  // namespace
