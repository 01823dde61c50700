// A player who updates to the content the build ships: the saved place stays, and what was saved of
// the running level under the old content (rows found, hints taken, the circle's order) no longer
// fits its new words and is left out, while the level plays to its end.
#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/asset_crypto.h"
#include "core/content_json.h"
#include "platform/settings.h"
#include "wordtool_run.h"
#include "support/store_file.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using niso_test::WriteKeys;

int Niso(const fs::path& dir, const std::string& script, std::string& output) {
  const fs::path file = dir / "script.txt";
  std::ofstream(file) << script;
  const std::string command = std::string(NISO_BINARY) + " --headless --country ir --seed 11 --content " +
                              NISO_BUILT_CONTENT + " --script " + file.string() + " --data-dir " +
                              (dir / "data").string() + " 2>&1";
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int raw = pclose(pipe);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::size_t LetterCount(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

TEST(ContentUpdateTest, ASavedLevelWhoseRowsNoLongerFitKeepsItsPlaceAndPlaysToItsEnd) {
  const fs::path content = NISO_BUILT_CONTENT;
  const json manifest = json::parse(ReadAll(content / "manifest.json"));
  const std::string lock = platform::BuildSettings::LoadFolder(NISO_SETTINGS_DIR).GetString("MyPassLock");
  // The first level past the extra chapters with fewer rows than the twelve an old level could have.
  const int chapterNumber = static_cast<int>(manifest["extraChapters"].size()) + 1;
  const std::optional<chapterM> chapter = ContentJson::FromJson<chapterM>(
      AssetCrypto::Decrypt(ReadAll(content / manifest["chapters"][chapterNumber - 1].get<std::string>()), lock));
  ASSERT_TRUE(chapter);
  std::size_t index = 0;
  while (index < chapter->levels.size() && chapter->levels[index].words.size() >= 12) ++index;
  ASSERT_LT(index, chapter->levels.size()) << "every level of chapter " << chapterNumber << " has twelve rows";
  const wordCA& level = chapter->levels[index];
  const int levelNumber = static_cast<int>(index) + 1;
  const int rows = static_cast<int>(level.words.size());
  int running = levelNumber;
  {
    std::ifstream sizes(content / manifest["allchapters"].get<std::string>());
    std::string item;
    for (int c = 1; c < chapterNumber && std::getline(sizes, item, ','); ++c) running += std::stoi(item);
  }

  const fs::path dir = FreshFolder("content_update_" + std::to_string(::getpid()));
  const json progress = {{"lastCh", chapterNumber}, {"lastLv", levelNumber}, {"curCh", chapterNumber},
                         {"curLv", levelNumber},    {"allLv", running},       {"lalv", running}};
  // Found under the old content: its last rows, and a hint in one of them; its circle had other letters.
  const std::string found = json{{"hw", {rows, rows + 2}}}.dump();
  const std::string hints = json{{"hw", {rows + 1}}}.dump();
  ASSERT_TRUE(WriteKeys(dir / "data", {{"gjs", progress.dump()},
                                       {"tut", 2},
                                       {"tut2", 1},
                                       {"fnwp", running},
                                       {"fnw" + std::to_string(running), found},
                                       {"gwn" + std::to_string(chapterNumber) + std::to_string(levelNumber), hints},
                                       {"stRand", "ابپتثج"}}));

  std::string opening = "wait 3\ntap PlayButton\nuntil RearrangeButton\nuntil CircleWord_" +
                        std::to_string(LetterCount(level.mainWordText)) + "\nwait 0.7\n";
  std::string script = opening + "dump " + (dir / "start.json").string() + "\n";
  for (const std::string& word : level.words) script += "swipe " + word + "\nwait 0.3\n";
  script += "until NextLevelButton\ntap NextLevelButton\nwait 3\ndump " + (dir / "next.json").string() + "\n";
  std::string out;
  ASSERT_EQ(Niso(dir, script, out), 0) << out;

  const json start = json::parse(ReadAll(dir / "start.json"));
  EXPECT_EQ(start["scene"], "Level");
  EXPECT_EQ(start["chapterNumber"], chapterNumber);
  EXPECT_EQ(start["levelNumber"], levelNumber);
  EXPECT_EQ(start["fakeLevel"], running);
  ASSERT_EQ(start["rows"].size(), static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    EXPECT_EQ(start["rows"][r]["word"], level.words[static_cast<std::size_t>(r)]);
    EXPECT_FALSE(start["rows"][r]["found"].get<bool>()) << "row " << r;
    for (const json& shown : start["rows"][r]["shown"]) EXPECT_FALSE(shown.get<bool>()) << "row " << r;
  }
  std::string letters = start["letters"];
  EXPECT_EQ(LetterCount(letters), LetterCount(level.mainWordText)) << "the old circle's order is not used";

  const json next = json::parse(ReadAll(dir / "next.json"));
  EXPECT_EQ(next["fakeLevel"], running + 1);
  EXPECT_FALSE(next["store"].contains("fnw" + std::to_string(running)));
}

}  // namespace
