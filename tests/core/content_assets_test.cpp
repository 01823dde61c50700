/*
 * Checks the way from content files on disk to a level record. LoadFolder reads manifest.json and
 * fills a ContentAssets with the texts of the files it names; SetCurrent makes that set the one
 * GameCenter looks in; GetAssets picks a chapter by mode and number, and LoadLevelRecord decrypts
 * it where needed and gives one level. SetCurrent must therefore come before the lookups, with
 * other_language holding the wanted mode. Plain text resources take a separate path through
 * engine::Resources and its root.
 */
#include "core/content_assets.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/asset_crypto.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core_fixture.h"
#include "platform/engine/resources.h"

namespace fs = std::filesystem;

namespace {

// Builds the JSON text of a chapter whose level ids run from 1 up and whose levels share one word,
// so a test can tell levels apart by id and chapters by word.
std::string ChapterText(const std::string& firstWord, int levels) {
  chapterM chapter;
  for (int i = 1; i <= levels; ++i) {
    wordCA& level = chapter.levels.emplace_back();
    level.id = std::to_string(i);
    level.mainWordText = firstWord;
    level.words = {firstWord};
  }
  return ContentJson::ToJson(chapter);
}

// Gives a test its own folder under the temporary directory, named after the test so that two
// tests do not meet in one.
class ContentAssetsTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    folder = fs::path(::testing::TempDir()) /
             ("content_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder / "chapters");
    previousRoot = engine::Resources::Root();
  }
  void TearDown() override {
    // The root is shared by the whole process, so it goes back before the folder it may point at
    // is deleted.
    engine::Resources::SetRoot(previousRoot);
    fs::remove_all(folder);
    CoreFixture::TearDown();
  }
  // Creates the parent folders first, since opening a file for writing does not make them; binary
  // mode keeps the bytes as given.
  void Write(const fs::path& relative, std::string_view text) {
    fs::create_directories((folder / relative).parent_path());
    std::ofstream(folder / relative, std::ios::binary) << text;
  }

  fs::path folder;
  fs::path previousRoot;
};

TEST_F(ContentAssetsTest, LoadsEveryAssetOfTheManifest) {
  Write("sizes.txt", "2,3");
  Write("summary.txt", "S");
  Write("chapters/1.txt", "fa1");
  Write("chapters/2.txt", "fa2");
  Write("en/1.json", "en1");
  Write("extra/1a.json", "x1a");
  Write("extra/1b.json", "x1b");
  Write("extra/2a.json", "x2a");
  Write("challenge/1.txt", "c1");
  Write("words.txt", "آب باد");
  Write("manifest.json", R"({
    "allchapters": "sizes.txt", "allchapters_split": "summary.txt",
    "chapters": ["chapters/1.txt", "chapters/2.txt"], "englishChapter": ["en/1.json"],
    "extraChapters": [["extra/1a.json", "extra/1b.json"], ["extra/2a.json"]],
    "challenges": ["challenge/1.txt"], "allwords": "words.txt", "unknown": "x"})");
  const ContentAssets assets = ContentAssets::LoadFolder(folder);
  EXPECT_EQ(assets.allchapters, "2,3");
  EXPECT_EQ(assets.allchapters_split, "S");
  EXPECT_EQ(assets.chapters, (std::vector<std::string>{"fa1", "fa2"}));
  EXPECT_EQ(assets.englishChapter, std::vector<std::string>{"en1"});
  ASSERT_EQ(assets.extraChapters.size(), 2u);
  EXPECT_EQ(assets.extraChapters[0].chapters, (std::vector<std::string>{"x1a", "x1b"}));
  EXPECT_EQ(assets.extraChapters[1].chapters, std::vector<std::string>{"x2a"});
  EXPECT_EQ(assets.challenges, std::vector<std::string>{"c1"});
  EXPECT_EQ(assets.allwords, "آب باد");
}

TEST_F(ContentAssetsTest, PathsOutsideTheFolderAndMissingFilesLeaveTheirAssetEmpty) {
  fs::create_directories(folder.parent_path());
  // This file exists and has text, so an empty asset below means that the path was refused, not
  // that nothing was there.
  std::ofstream(folder.parent_path() / "outside.txt") << "secret";
  Write("chapters/2.txt", "fa2");
  Write("manifest.json", R"({
    "allchapters": "../outside.txt", "allchapters_split": ")" + (folder.parent_path() / "outside.txt").string() + R"(",
    "chapters": ["chapters/1.txt", "chapters/2.txt", "chapters/../../outside.txt", 5, "chapters"],
    "englishChapter": "en/1.json", "extraChapters": [["chapters/2.txt"], "chapters/2.txt"]})");
  // The chapter list holds a missing file, a good one, a path that climbs out, a number and a
  // folder: five entries give five texts, four of them empty. Places matter because chapters are
  // looked up by number. englishChapter is a string instead of a list and gives none, while the
  // string in extraChapters keeps its place as an empty group.
  const ContentAssets assets = ContentAssets::LoadFolder(folder);
  EXPECT_EQ(assets.allchapters, "");
  EXPECT_EQ(assets.allchapters_split, "");
  EXPECT_EQ(assets.chapters, (std::vector<std::string>{"", "fa2", "", "", ""})) << "positions are kept";
  EXPECT_TRUE(assets.englishChapter.empty());
  ASSERT_EQ(assets.extraChapters.size(), 2u);
  EXPECT_EQ(assets.extraChapters[0].chapters, std::vector<std::string>{"fa2"});
  EXPECT_TRUE(assets.extraChapters[1].chapters.empty());
  EXPECT_GE(LogCount("not a relative path inside the content folder"), 4);
  EXPECT_GE(LogCount("cannot read"), 2);
}

TEST_F(ContentAssetsTest, MissingOrBrokenManifestGivesNoContent) {
  EXPECT_TRUE(ContentAssets::LoadFolder(folder).chapters.empty());
  // Valid JSON, but a list instead of an object, so it is treated like no manifest at all.
  Write("manifest.json", R"(["chapters"])");
  EXPECT_TRUE(ContentAssets::LoadFolder(folder).chapters.empty());
  EXPECT_EQ(LogCount("missing or not a JSON object"), 2);
}

TEST_F(ContentAssetsTest, ChapterFilesFollowTheContentMode) {
  ContentAssets assets;
  assets.chapters = {"fa1", "fa2"};
  assets.englishChapter = {"en1"};
  assets.challenges = {"c1"};
  ContentAssets::SetCurrent(&assets);
  struct Case {
    bool persian;
    int chapter;
    std::optional<std::string_view> asset;
  };
  // Chapter numbers start at 1, so 1 gives the first entry, while 0, -1 and 3 give none. Chapter 2
  // exists in one mode only, as the English list has a single entry.
  for (const Case& c : {Case{true, 0, std::nullopt}, Case{true, 1, "fa1"}, Case{true, 2, "fa2"},
                        Case{true, 3, std::nullopt}, Case{false, 1, "en1"}, Case{false, 2, std::nullopt},
                        Case{true, -1, std::nullopt}}) {
    GameCenter::other_language = c.persian;
    EXPECT_EQ(GameCenter::GetAssets(c.chapter), c.asset) << c.persian << " " << c.chapter;
  }
  EXPECT_EQ(GameCenter::GetChallengeAssets(1), "c1");
  EXPECT_EQ(GameCenter::GetChallengeAssets(2), std::nullopt);
}

TEST_F(ContentAssetsTest, ExtraChaptersExistOnlyInThePersianMode) {
  ContentAssets assets;
  // Two empty groups are enough: existence follows from the number of groups, not from their
  // texts.
  assets.extraChapters.resize(2);
  ContentAssets::SetCurrent(&assets);
  GameCenter::other_language = true;
  EXPECT_FALSE(GameCenter::GetExistExtraChapter(0));
  EXPECT_TRUE(GameCenter::GetExistExtraChapter(1));
  EXPECT_TRUE(GameCenter::GetExistExtraChapter(2));
  EXPECT_FALSE(GameCenter::GetExistExtraChapter(3));
  GameCenter::other_language = false;
  EXPECT_FALSE(GameCenter::GetExistExtraChapter(1));
  EXPECT_FALSE(GameCenter::GetExistExtraChapter(2));
}

TEST_F(ContentAssetsTest, LevelRecordsComeFromTheChapterOfTheMode) {
  ContentAssets assets;
  // The second chapter is stored unencrypted, so in the Persian mode it is a file that is there
  // but gives no record.
  assets.chapters = {AssetCrypto::Encrypt(ChapterText("سلام", 3), kPassLock), "not encrypted"};
  assets.englishChapter = {ChapterText("word", 2)};
  assets.challenges = {AssetCrypto::Encrypt(ChapterText("چالش", 1), kPassLock)};
  ContentAssets::SetCurrent(&assets);

  GameCenter::other_language = true;
  const auto level = GameCenter::LoadLevelRecord(1, 3);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->id, "3");
  EXPECT_EQ(level->mainWordText, "سلام");
  // The chapter has three levels, numbered from 1, so 4 and 0 lie just outside at either end.
  EXPECT_EQ(GameCenter::LoadLevelRecord(1, 4), std::nullopt);
  EXPECT_EQ(GameCenter::LoadLevelRecord(1, 0), std::nullopt);
  EXPECT_EQ(GameCenter::LoadLevelRecord(2, 1), std::nullopt) << "a file that does not decrypt";
  EXPECT_EQ(GameCenter::LoadLevelRecord(3, 1), std::nullopt) << "no such chapter";
  EXPECT_EQ(LogCount("there is no file for chapter 3"), 1);
  // The lock matters at the time of loading: with another one, the chapter that loaded above gives
  // no record.
  GameCenter::passLock = "another lock";
  EXPECT_EQ(GameCenter::LoadLevelRecord(1, 1), std::nullopt);
  GameCenter::passLock = kPassLock;

  GameCenter::other_language = false;  // plain files, never decrypted
  const auto english = GameCenter::LoadLevelRecord(1, 2);
  ASSERT_TRUE(english);
  EXPECT_EQ(english->mainWordText, "word");

  const auto challenge = GameCenter::LoadChallengeChapter(1);
  ASSERT_TRUE(challenge);
  EXPECT_EQ(challenge->levels.at(0).mainWordText, "چالش") << "decrypted whatever the mode";
  GameCenter::tryDecrypt = false;
  EXPECT_EQ(GameCenter::LoadChallengeChapter(1), std::nullopt);
}

TEST_F(ContentAssetsTest, TextAssetsByPlainNameOnly) {
  engine::Resources::SetRoot(folder);
  Write("MonthDate.txt", "فروردین,اردیبهشت");
  Write("Table.json", R"({"a": 1})");
  // The length is given because the zero byte would otherwise end the text after four bytes.
  Write("Picture.txt", std::string("\x89PNG\0\x01", 6));
  Write("chapters/Inner.txt", "x");
  EXPECT_EQ(GameCenter::GetRoots("MonthDate"), "فروردین,اردیبهشت");
  EXPECT_EQ(GameCenter::GetRoots("Table"), R"({"a": 1})");
  // chapters/Inner does exist under the root, so it is the slash that gets it refused; Picture
  // exists too, but its bytes are not text.
  for (const char* refused : {"Missing", "Picture", "chapters/Inner", "../content", "..", "", "a\\b"}) {
    EXPECT_EQ(GameCenter::GetRoots(refused), std::nullopt) << refused;
  }
}

}  // namespace
