// A player who updates to the content the build ships: the saved place stays, and what was saved of
// the running level under the old content (rows found, hints taken, the circle's order) no longer
// fits its new words and is left out, while the level plays to its end.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/asset_crypto.h"
#include "core/content_json.h"
#include "platform/settings.h"
#include "tools/word_list.h"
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

std::u32string Sorted(const std::string& text) {
  std::u32string letters = WordList::ToU32(text);
  std::sort(letters.begin(), letters.end());
  return letters;
}

// The first chapter past the extra chapters, whose levels every player gets alike.
class ContentUpdateTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string lock = platform::BuildSettings::LoadFolder(NISO_SETTINGS_DIR).GetString("MyPassLock");
    chapterNumber_ = static_cast<int>(manifest_["extraChapters"].size()) + 1;
    const std::optional<chapterM> chapter = ContentJson::FromJson<chapterM>(AssetCrypto::Decrypt(
        ReadAll(content_ / manifest_["chapters"][chapterNumber_ - 1].get<std::string>()), lock));
    ASSERT_TRUE(chapter);
    chapter_ = *chapter;
  }

  int Running(int levelNumber) const {
    std::ifstream sizes(content_ / manifest_["allchapters"].get<std::string>());
    std::string item;
    int running = levelNumber;
    for (int c = 1; c < chapterNumber_ && std::getline(sizes, item, ','); ++c) running += std::stoi(item);
    return running;
  }

  // Plays level `levelNumber` over the keys saved for it, every row found: checks that it starts with
  // no row found and no letter shown, keeps its place, and leads on to the next level.
  void PlayOver(int levelNumber, const json& saved) {
    const wordCA& level = chapter_.levels.at(static_cast<std::size_t>(levelNumber - 1));
    const int rows = static_cast<int>(level.words.size());
    const int running = Running(levelNumber);
    const fs::path dir = FreshFolder("content_update");
    const json progress = {{"lastCh", chapterNumber_}, {"lastLv", levelNumber}, {"curCh", chapterNumber_},
                           {"curLv", levelNumber},     {"allLv", running},      {"lalv", running}};
    json keys = saved;
    keys["gjs"] = progress.dump();
    keys["tut"] = 2;
    keys["tut2"] = 1;
    keys["fnwp"] = running;
    ASSERT_TRUE(WriteKeys(dir / "data", keys));

    std::string opening = "wait 3\ntap PlayButton\nuntil RearrangeButton\nuntil CircleWord_" +
                          std::to_string(LetterCount(level.mainWordText)) + "\nwait 0.7\n";
    std::string script = opening + "dump " + (dir / "start.json").string() + "\n";
    for (const std::string& word : level.words) script += "swipe " + word + "\nwait 0.3\n";
    script += "until NextLevelButton\ntap NextLevelButton\nwait 3\ndump " + (dir / "next.json").string() + "\n";
    std::string out;
    ASSERT_EQ(Niso(dir, script, out), 0) << out;

    const json start = json::parse(ReadAll(dir / "start.json"));
    EXPECT_EQ(start["scene"], "Level");
    EXPECT_EQ(start["chapterNumber"], chapterNumber_);
    EXPECT_EQ(start["levelNumber"], levelNumber);
    EXPECT_EQ(start["fakeLevel"], running);
    ASSERT_EQ(start["rows"].size(), static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
      EXPECT_EQ(start["rows"][r]["word"], level.words[static_cast<std::size_t>(r)]);
      EXPECT_FALSE(start["rows"][r]["found"].get<bool>()) << "row " << r;
      for (const json& shown : start["rows"][r]["shown"]) EXPECT_FALSE(shown.get<bool>()) << "row " << r;
    }
    const std::string letters = start["letters"];
    EXPECT_EQ(Sorted(letters), Sorted(level.mainWordText)) << "the old circle's order is not used";

    const json next = json::parse(ReadAll(dir / "next.json"));
    EXPECT_EQ(next["fakeLevel"], running + 1);
    EXPECT_FALSE(next["store"].contains("fnw" + std::to_string(running)));
  }

  std::string HintKey(int levelNumber) const {
    return "gwn" + std::to_string(chapterNumber_) + "_" + std::to_string(levelNumber);
  }

  const fs::path content_ = NISO_BUILT_CONTENT;
  const json manifest_ = json::parse(ReadAll(content_ / "manifest.json"));
  int chapterNumber_ = 0;
  chapterM chapter_;
};

TEST_F(ContentUpdateTest, ASavedLevelWhoseRowsNoLongerFitKeepsItsPlaceAndPlaysToItsEnd) {
  // The first level with fewer rows than the twelve an old level could have.
  std::size_t index = 0;
  while (index < chapter_.levels.size() && chapter_.levels[index].words.size() >= 12) ++index;
  ASSERT_LT(index, chapter_.levels.size()) << "every level of chapter " << chapterNumber_ << " has twelve rows";
  const int levelNumber = static_cast<int>(index) + 1;
  const int rows = static_cast<int>(chapter_.levels[index].words.size());
  // Found under the old content: its last rows, and a hint in one of them; its circle had other letters.
  PlayOver(levelNumber, {{"fnw" + std::to_string(Running(levelNumber)), json{{"hw", {rows, rows + 2}}}.dump()},
                         {HintKey(levelNumber), json{{"hw", {rows + 1}}}.dump()},
                         {"stRand", "ابپتثج"}});
}

// What the game saved while this level was played under the content shipped before this one: rows
// that the new grid has too, so only the saved circle order tells that they are another level's.
TEST_F(ContentUpdateTest, ALevelPlayedUnderTheEarlierContentStartsAfreshWhereItsRowsStillFit) {
  constexpr int kLevelNumber = 6;
  const std::optional<wordCA> earlier = ContentJson::FromJson<wordCA>(
      ReadAll(fs::path(NISO_CONTENT_FIXTURES) / "earlier_content" / "chapter_03_level_06.json"));
  ASSERT_TRUE(earlier);
  ASSERT_EQ(chapterNumber_, 3);
  const wordCA& level = chapter_.levels.at(kLevelNumber - 1);
  ASSERT_NE(level.words, earlier->words) << "the level did not change";
  ASSERT_NE(Sorted(level.mainWordText), Sorted(earlier->mainWordText)) << "the level kept its letters";
  // Rows 0 and 2 found, two letters of row 1 hinted: rows every level has.
  const std::vector<int> found{0, 2}, hinted{1, 1};
  PlayOver(kLevelNumber, {{"fnw" + std::to_string(Running(kLevelNumber)), json{{"hw", found}}.dump()},
                          {HintKey(kLevelNumber), json{{"hw", hinted}}.dump()},
                          {"stRand", earlier->mainWordText}});
}

}  // namespace
