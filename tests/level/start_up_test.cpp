/*
 * Checks what the level screen sets up when it opens: which level the saved progress selects, the
 * letter order, the found rows, the tutorials, the decryption switch and the version label. The
 * StartUpTest cases mostly write save keys first, load the "Level" scene, let frames pass and then
 * read the result through GameManager::Core and the saved keys. Much of what they steer is
 * process-wide static state, so the fixture resets it before and after each test. One test takes
 * another path: it runs the built program as a separate process and reads the JSON state that it
 * dumps.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/script_driver.h"
#include "app/level/level_hud_view.h"
#include "board/circle_word_script.h"
#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/asset_crypto.h"
#include "core/content_assets.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "platform/engine/label.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/engine/utf8.h"
#include "platform/settings.h"
#include "screen/game_manager.h"
#include "startup/remote_settings.h"
#include "startup/terms_of_service.h"
#include "support/game_fixture.h"

namespace {

// Used twice in SetUp: it encrypts the chapters and is stored under "MyPassLock". Both must be the
// same text, or the screen could not read the chapters it is given.
constexpr const char* kPassLock = "Start-up-tests-pass-lock-0123456789";
// Two alefs, so that an order may repeat a letter and still hold every letter of the level.
constexpr const char* kLetters = "سالام";

// Four rows, as many as the first level the game ships.
wordCA Level(const std::string& id) { return {id, kLetters, 1, 0, 0, {"سلام", "سال", "لام", "ماس"}, {}}; }

// Level ids count from "1", so a level's id equals its number within the chapter. The progress
// test relies on this to tell which level was really loaded.
chapterM Chapter(int levels) {
  chapterM chapter;
  for (int i = 1; i <= levels; ++i) chapter.levels.push_back(Level(std::to_string(i)));
  return chapter;
}

// The current level comes before the last one here, the reverse of LevelScreenFixture::Record.
// "lalv" simply repeats allLv.
std::string Record(int curCh, int curLv, int lastCh, int lastLv, int allLv) {
  return nlohmann::json{{"curCh", curCh}, {"curLv", curLv}, {"lastCh", lastCh},
                        {"lastLv", lastLv}, {"allLv", allLv}, {"lalv", allLv}}
      .dump();
}

// Decodes to code points before sorting, because a Persian letter takes two bytes in UTF-8 and
// sorted bytes would no longer be letters. Two texts compare equal here when they hold the same
// letters equally often, in whatever order.
std::u32string Sorted(const std::string& text) {
  std::u32string letters = engine::utf8::Decode(text);
  std::sort(letters.begin(), letters.end());
  return letters;
}

// The level screen over two encrypted chapters of 5 and 3 levels, opened from a menu.
class StartUpTest : public GameFixture {
 protected:
  // The base fixture goes first, because this one then puts its own settings and clock in the
  // service hub.
  void SetUp() override {
    GameFixture::SetUp();
    settings.Set("MyPassLock", kPassLock);
    settings.Set("app_version", "2.4");
    platform::ServiceHub::Get().settings = &settings;
    platform::ServiceHub::Get().clock = &clock;
    // The sizes 5 and 3 give the running level numbers used below: chapter 2 level 3 is level 5 +
    // 3 = 8, and 9 is the first number past the content.
    for (const chapterM& chapter : {Chapter(5), Chapter(3)})
      content.chapters.push_back(AssetCrypto::Encrypt(ContentJson::ToJson(chapter), kPassLock));
    // Only a pointer to the member is handed over, so TearDown has to take it back before the
    // fixture object is destroyed.
    ContentAssets::SetCurrent(&content);
    ResetStatics();
  }

  // The content is withdrawn after the base fixture has been torn down, so it stays in place for
  // as long as the base needs to shut down.
  void TearDown() override {
    ResetStatics();
    GameFixture::TearDown();
    ContentAssets::SetCurrent(nullptr);
    GameCenter::passLock.clear();
  }

  // These statics outlive a fixture object. Resetting them at both ends keeps a value set by one
  // test, such as a lowered videoProcessLevel, from reaching the next one or a test of another
  // fixture.
  static void ResetStatics() {
    GameCenter::tryDecrypt = true;
    GameCenter::GoogleplaySupport = false;
    GameCenter::rewardedVideoReady = nullptr;
    TermsOfService::IsPersian = false;
    LevelStartUp::checkigVersion.clear();
    RemoteSettings::videoProcessLevel = 9;
    GameCenter::other_language = true;
  }

  // 0.375 s for the tutorial checks, and a little more.
  void Open() {
    engine->scenes().LoadScene("Level");
    Frames(30);
  }

  std::string SceneName() const { return engine->scenes().active()->name(); }
  GameManager& Screen() { return *GameManager::Core; }

  // Returns the driver's message, which starts with the script name and line, or an empty string
  // when every line ran. Tests compare against "" for success and search the text for an expected
  // refusal.
  std::string Play(const std::string& script) {
    ScriptDriver driver(*engine, [this] { engine->Tick(ScriptDriver::kFrame); });
    std::istringstream in(script);
    std::string error;
    driver.Run(in, "test.txt", error);
    return error;
  }

  platform::BuildSettings settings;
  // 2026-12-23 12:00 UTC: 2 Dey 1405 in the Persian calendar.
  platform::FixedClock clock{1798027200};
  ContentAssets content;
};

// No progress is saved beforehand, so the screen has to fall back to chapter 1, level 1 by itself.
TEST_F(StartUpTest, FreshInstallPlaysLevelOneWithTheSwipeTutorialBlockingTheCircle) {
  Open();
  ASSERT_EQ(SceneName(), "Level");
  EXPECT_EQ(Screen().inPlay.chapterNumber, 1);
  EXPECT_EQ(Screen().inPlay.levelNumber, 1);
  EXPECT_EQ(Screen().inPlay.fakeLevel, 1);
  EXPECT_FALSE(Screen().inPlay.previousLevels);
  EXPECT_EQ(Screen().levelStartUp.levelNumberText->text(), "مرحله 1");
  EXPECT_EQ(Screen().answerGrid.allWordLines.size(), 4u);
  EXPECT_EQ(Screen().levelStartUp.OpenTutorial(), 0);
  EXPECT_TRUE(Screen().openHiddenBookPanel);
  engine::GameObject* card = Screen().levelStartUp.tutorialsPanel[0]->FindInChildren("Card", true);
  ASSERT_NE(card, nullptr);
  EXPECT_FALSE(card->activeInHierarchy()) << "no card over a circle without its letters";
  // The card shows up only once the circle has its letters, so the wait is bounded at 600 frames
  // and the assertion after it reports a card that stayed hidden.
  for (int i = 0; i < 600 && !card->activeInHierarchy(); ++i) Frames(1);
  ASSERT_TRUE(card->activeInHierarchy());
  EXPECT_FALSE(Screen().letterCircle.rearrangeCircleWord);
  const auto standing = [](const CircleWordScript* letter) {
    return letter && letter->gameObject().activeInHierarchy();
  };
  // All five letters must be standing, with the double alef counted twice.
  EXPECT_EQ(std::count_if(Screen().letterCircle.circleWords.begin(), Screen().letterCircle.circleWords.end(), standing),
            static_cast<long>(Sorted(kLetters).size()));
  // The card the tutorial speaks from lies clear of the rows it calls "above" and of the circle.
  const engine::GameObject* circle = engine->scenes().active()->FindByName("LetterCircle", true);
  ASSERT_NE(circle, nullptr);
  const engine::Rect cardBox = card->WorldRect();
  // Compares vertical extents only: the box must end at or before the card's edge, or start at or
  // after its other edge. Boxes that merely touch count as clear.
  const auto clear = [&cardBox](const engine::Rect& box) {
    return box.y + box.h <= cardBox.y || cardBox.y + cardBox.h <= box.y;
  };
  EXPECT_TRUE(clear(circle->WorldRect()));
  for (const WordLineScript* row : Screen().answerGrid.allWordLines)
    for (const WordWriteText* cell : row->totalWords)
      EXPECT_TRUE(clear(cell->gameObject().WorldRect())) << row->mainWord;
  EXPECT_FALSE(Screen().wordBook.hiddenWordsUI->gameObject().activeSelf());
  // Showing the swipe tutorial does not advance the saved stage.
  EXPECT_EQ(GameCenter::LoadGame("tut", 0), 0);
  EXPECT_FALSE(GameCenter::LoadGame("inDate", "").empty());

  // The circle takes no swipe until the tutorial is closed.
  const std::string refused = Play("wait 3\nswipe سلام\n");
  // The message names the tutorial as the cover, which shows that the swipe failed because of the
  // panel and not because a letter was missing from the circle.
  EXPECT_NE(refused.find("letter 1 of 'سلام' was not taken: covered by 'Tutorial_0'"), std::string::npos) << refused;
  EXPECT_EQ(std::count(Screen().inPlay.wordCompleted.begin(), Screen().inPlay.wordCompleted.end(), true), 0);
  ASSERT_EQ(Play("tap Canvas/Tutorial_0/Close\nwait 0.1\n"), "");
  EXPECT_EQ(Screen().levelStartUp.OpenTutorial(), -1);
  EXPECT_FALSE(Screen().openHiddenBookPanel);
  ASSERT_EQ(Play("swipe سلام\nwait 0.2\n"), "");
  // Row 0 is the one to check, since the swiped word is the first in the level's word list.
  EXPECT_TRUE(Screen().inPlay.wordCompleted.at(0));
}

struct ProgressCase {
  int curCh, curLv, lastCh, lastLv, allLv;
  bool replay;
};

// A level is a replay when the current position differs from the last one reached: 2/3 against 3/1
// is a replay, 2/3 against 2/3 is not. The last position may lie past the content, as chapter 3
// does here, because the current one is what gets loaded.
TEST_F(StartUpTest, TheProgressRecordChoosesTheLevelAndWhetherItIsAReplay) {
  const ProgressCase cases[] = {
      {2, 3, 3, 1, 8, true},
      {2, 3, 2, 3, 8, false},
      {1, 4, 2, 2, 4, true},
      {1, 5, 2, 1, 5, true},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(Record(c.curCh, c.curLv, c.lastCh, c.lastLv, c.allLv));
    GameCenter::SaveGame("gjs", Record(c.curCh, c.curLv, c.lastCh, c.lastLv, c.allLv));
    Open();
    ASSERT_EQ(SceneName(), "Level");
    EXPECT_EQ(Screen().inPlay.chapterNumber, c.curCh);
    EXPECT_EQ(Screen().inPlay.levelNumber, c.curLv);
    EXPECT_EQ(Screen().inPlay.fakeLevel, c.allLv);
    // Two numberings are in play: mainLevelNumber counts within the chapter, while fakeLevel and
    // the label count across chapters. For chapter 2 level 3 they are 3 and 8.
    EXPECT_EQ(LevelStartUp::mainLevelNumber, c.curLv);
    EXPECT_EQ(Screen().inPlay.previousLevels, c.replay);
    EXPECT_EQ(Screen().inPlay.levelRecord.id, std::to_string(c.curLv));
    EXPECT_EQ(Screen().levelStartUp.levelNumberText->text(), "مرحله " + std::to_string(c.allLv));
  }
}

TEST_F(StartUpTest, RestartingTheLevelKeepsItsLetterOrder) {
  Open();
  const std::string first = Screen().inPlay.mainWordText;
  EXPECT_EQ(Sorted(first), Sorted(kLetters));
  EXPECT_EQ(GameCenter::LoadGame("stRand", ""), first);
  // Five letters with one of them doubled have 60 distinct orders, so an order drawn afresh could
  // match once by chance. Three restarts make that far less likely.
  for (int i = 0; i < 3; ++i) {
    Open();
    EXPECT_EQ(Screen().inPlay.mainWordText, first);
  }
}

struct SavedOrderCase {
  const char* saved;
  bool reused;
};

// The length must match and each distinct letter must occur, but how often a letter occurs is not
// compared. That is why the second case is accepted although it has one alef and two seens.
TEST_F(StartUpTest, ASavedOrderIsReusedOnlyWhenItHoldsEveryLetterOfTheLevel) {
  const SavedOrderCase cases[] = {
      {"مالاس", true},   // the same letters in another order
      {"مالسس", true},   // a second alef replaced by a repeated seen: every letter still occurs
      {"مالاب", false},  // the seen is missing
      {"مالا", false},   // too short
      {"مالاسس", false}, // too long
  };
  for (const SavedOrderCase& c : cases) {
    SCOPED_TRACE(c.saved);
    GameCenter::SaveGame("stRand", c.saved);
    Open();
    const std::string shown = Screen().inPlay.mainWordText;
    EXPECT_EQ(shown == c.saved, c.reused);
    // Checked for rejected orders only: the accepted order with the repeated seen does not sort to
    // the level's own letters.
    if (!c.reused) {
      EXPECT_EQ(Sorted(shown), Sorted(kLetters));
    }
    // Whichever order is shown ends up saved, so a rejected one is overwritten and the next start
    // finds a usable order.
    EXPECT_EQ(GameCenter::LoadGame("stRand", ""), shown);
  }
}

struct SavedRowsCase {
  const char* name;
  const char* order;  // "stRand"; empty: none saved
  bool kept;
};

// The found rows and the hint history name rows only; the saved letter order tells whether they were
// saved with this level's words or with the words an older content had here.
TEST_F(StartUpTest, RowsFoundAndHintsGoWhenTheSavedLettersAreAnotherLevels) {
  const SavedRowsCase cases[] = {
      {"this level's order", "مالاس", true},
      {"no order saved (the chapter list clears it)", "", true},
      {"other letters of the same length", "کتابی", false},
      {"fewer letters", "کتاب", false},
  };
  for (const SavedRowsCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameCenter::SaveGame("gjs", Record(1, 2, 1, 2, 2));
    // The saved lists hold row indexes: row 0 as found under "fnw2", and row 1 as hinted under
    // "gwn1_2", whose suffix is the chapter and the level.
    GameCenter::SaveGame("fnwp", 2);
    GameCenter::SaveGame("fnw2", R"({"hw":[0]})");
    GameCenter::SaveGame("gwn1_2", R"({"hw":[1]})");
    // An empty order means deleting the key, because the screen opened by the case before has
    // saved an order of its own.
    if (*c.order) {
      GameCenter::SaveGame("stRand", c.order);
    } else {
      GameCenter::DeleteKey("stRand");
    }
    Open();
    ASSERT_EQ(SceneName(), "Level");
    EXPECT_EQ(Screen().inPlay.wordCompleted, (std::vector<bool>{c.kept, false, false, false}));
    EXPECT_EQ(Screen().answerGrid.wordCounterCompleted, c.kept ? 1 : 0);
    EXPECT_EQ(Screen().hints.guessWordList, c.kept ? std::vector<int>{1} : std::vector<int>{});
    // The hint on row 1 must also be visible on the board: its first cell shows the letter when
    // the history is kept and stays hidden when it is dropped.
    EXPECT_EQ(Screen().answerGrid.allWordLines.at(1)->totalWords.at(0)->displayWord, c.kept);
    EXPECT_EQ(GameCenter::LoadGame("fnw2", ""), c.kept ? R"({"hw":[0]})" : "");
    EXPECT_EQ(GameCenter::LoadGame("gwn1_2", ""), c.kept ? R"({"hw":[1]})" : "");
    EXPECT_EQ(Sorted(GameCenter::LoadGame("stRand", "")), Sorted(kLetters));
  }
}

struct TutorialCase {
  int allLv, tut, tut2;
  int tutorial;  // on screen, -1 for none
  int tutAfter, tut2After;
  bool book;
};

// At level 3 the stage moves from 0 to 1 without a tutorial, and the word book is on screen from
// that level on. Stage 1 at level 5 opens tutorial 2; with stage 2 saved, the video tutorial 4
// opens once and sets "tut2". At level 4 it stays away, since the video level is set to 5.
TEST_F(StartUpTest, TutorialsFollowTheRunningLevelAndTheSavedStages) {
  // A video is ready, so the video tutorial is possible from level 5 on.
  GameCenter::rewardedVideoReady = [] { return true; };
  RemoteSettings::videoProcessLevel = 5;
  const TutorialCase cases[] = {
      {1, 0, 0, 0, 0, 0, false},
      {2, 0, 0, -1, 0, 0, false},
      {3, 0, 0, -1, 1, 0, true},
      {5, 1, 0, 2, 2, 0, true},  // the word-book tutorial leaves the video tutorial for another start
      {5, 2, 0, 4, 2, 1, true},
      {5, 2, 1, -1, 2, 1, true},
      {4, 2, 0, -1, 2, 0, true},
  };
  for (const TutorialCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.allLv) + " tut " + std::to_string(c.tut) + " tut2 " +
                 std::to_string(c.tut2));
    // Chapter 1 has five levels, so up to level 5 the running number and the number within the
    // chapter are the same.
    GameCenter::SaveGame("gjs", Record(1, c.allLv, 1, c.allLv, c.allLv));
    GameCenter::SaveGame("tut", c.tut);
    GameCenter::SaveGame("tut2", c.tut2);
    Open();
    ASSERT_EQ(SceneName(), "Level");
    EXPECT_EQ(Screen().levelStartUp.OpenTutorial(), c.tutorial);
    EXPECT_EQ(Screen().openHiddenBookPanel, c.tutorial >= 0);
    // The default of -1 keeps a missing key from passing as stage 0.
    EXPECT_EQ(GameCenter::LoadGame("tut", -1), c.tutAfter);
    EXPECT_EQ(GameCenter::LoadGame("tut2", -1), c.tut2After);
    EXPECT_EQ(Screen().wordBook.hiddenWordsUI->gameObject().activeSelf(), c.book);
  }
}

struct UnlockCase {
  bool persianMode, googlePlay, persianRegion;
  int allLv;
  bool unlocked;
};

// The cases fit one rule: Persian mode is required, and under Google Play support also either the
// Persian region or a running level of at least 15. Levels 14 and 15 pin that boundary.
TEST_F(StartUpTest, LockedFeaturesSwitchDecryptionOffBeforeTheChapterLoads) {
  const UnlockCase cases[] = {
      {true, false, false, 1, true},  {true, true, false, 1, false}, {true, true, true, 1, true},
      {true, true, false, 14, false}, {true, true, false, 15, true}, {false, false, false, 1, false},
  };
  for (const UnlockCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.persianMode) + std::to_string(c.googlePlay) + std::to_string(c.persianRegion) +
                 " allLv " + std::to_string(c.allLv));
    // Must be set again for each case, because a locked screen leaves it off for the ones that
    // follow.
    GameCenter::tryDecrypt = true;
    GameCenter::other_language = c.persianMode;
    GameCenter::GoogleplaySupport = c.googlePlay;
    TermsOfService::IsPersian = c.persianRegion;
    // Each language mode keeps its progress under its own key, so the record has to be written
    // where the mode will look for it.
    GameCenter::SaveGame(c.persianMode ? "gjs" : "gjs_e", Record(1, 1, 1, 1, c.allLv));
    EXPECT_EQ(LevelStartUp::UnlockedFeatures(), c.unlocked);
    // Loads directly rather than through Open, so the switch is read after two frames, before the
    // screen has given up.
    engine->scenes().LoadScene("Level");
    Frames(2);
    EXPECT_EQ(GameCenter::tryDecrypt, c.unlocked);
    // These chapters are encrypted: read as plain JSON they are no chapter, and the screen gives up.
    Frames(2);
    // No English chapters are supplied here, so in that mode only the switch is checked and not
    // the scene.
    if (c.persianMode) {
      EXPECT_EQ(SceneName(), c.unlocked ? "Level" : "Menu");
    }
  }
}

TEST_F(StartUpTest, ALevelPastTheContentGoesBackToTheMenuAndSavesNothing) {
  // Both ways of running out are covered: chapter 3 does not exist, and chapter 2 ends at level 3.
  for (const std::string& record : {Record(3, 1, 3, 1, 9), Record(2, 4, 2, 4, 9)}) {
    SCOPED_TRACE(record);
    GameCenter::SaveGame("gjs", record);
    Open();
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_EQ(GameCenter::LoadGame("stRand", ""), "");
  }
}

// A build's own month is a Persian-calendar text: the English label has no month to match it.
TEST_F(StartUpTest, TheVersionLabelShowsTheVersionAndTheMonthAndYearOfItsMode) {
  struct Case {
    bool persian;
    const char* builtMonth;  // the build's "MonthDate" resource, or none
    const char* label;
  };
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const fs::path resources = fs::temp_directory_path() / ("start_up_resources_" + std::to_string(::getpid()));
  fs::create_directories(resources);
  const fs::path savedRoot = engine::Resources::Root();
  engine::Resources::SetRoot(resources);
  // The English chapters stay plain JSON, because that mode switches decryption off.
  for (const chapterM& chapter : {Chapter(5), Chapter(3)})
    content.englishChapter.push_back(ContentJson::ToJson(chapter));
  // The cases without a built month must come first: MonthDate.txt is not removed between cases,
  // so once written it would also decide the label of a later one.
  for (const Case& c : {Case{true, nullptr, "Version 2.4\nدی 1405"}, Case{false, nullptr, "Version 2.4\nDecember 2026"},
                        Case{true, "آذر 1405", "Version 2.4\nآذر 1405"}, Case{false, "آذر 1405", "Version 2.4"}}) {
    SCOPED_TRACE(std::string(c.persian ? "persian " : "english ") + (c.builtMonth ? c.builtMonth : "-"));
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the screen opens.
    if (c.builtMonth) std::ofstream(resources / "MonthDate.txt") << c.builtMonth;
    LevelStartUp::checkigVersion.clear();
    GameCenter::other_language = c.persian;
    GameCenter::tryDecrypt = true;  // a non-Persian screen turns it off for the process
    Open();
    const engine::Label* label = Screen().levelStartUp.lastVersionText;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.label);
  }
  // The resource root is global, so the former one is put back before the folder disappears.
  engine::Resources::SetRoot(savedRoot);
  fs::remove_all(resources);
}

// The program itself, from its first screen on a fresh data folder in the Persian region.
TEST(StartUpProgram, AFreshPlayerLandsOnLevelOneWithTheFirstTutorial) {
  namespace fs = std::filesystem;
  // A process id can come round again, so leftovers under this name are removed first; otherwise
  // the data folder might not be fresh.
  const fs::path dir = fs::temp_directory_path() / ("start_up_program_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path dump = dir / "dump.json";
  // The driver script waits three seconds for the start-up to reach the level and then writes the
  // state as JSON.
  std::ofstream(dir / "script.txt") << "wait 3\ndump " << dump.string() << "\n";
  const std::string command = std::string(NISO_BINARY) + " --headless --country ir --script " +
                              (dir / "script.txt").string() + " --data-dir " + (dir / "data").string() +
                              " > " + (dir / "out.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dump);
  ASSERT_TRUE(in) << "no dump";
  const nlohmann::json s = nlohmann::json::parse(in);
  EXPECT_EQ(s["scene"], "Level");
  EXPECT_EQ(s["fakeLevel"], 1);
  EXPECT_EQ(s["chapterNumber"], 1);
  EXPECT_EQ(s["levelNumber"], 1);
  EXPECT_EQ(s["tutorial"], 0);
  ASSERT_FALSE(s["rows"].empty());
  for (const auto& row : s["rows"]) {
    EXPECT_FALSE(row["found"].get<bool>());
    // There must be one "shown" entry per letter, so the word is measured in code points: a
    // four-letter Persian word has eight bytes.
    EXPECT_EQ(row["shown"].size(), engine::utf8::Length(row["word"].get<std::string>()));
  }
  fs::remove_all(dir);
}

// The game stopped after the last word was saved but before the level was completed: reopening
// the level finishes it, instead of leaving a full grid with no way on.
TEST_F(StartUpTest, ALevelReopenedWithEveryRowFoundIsCompleted) {
  // Stage 1 is past the swipe tutorial, which would otherwise open on level 1. All four row
  // indexes are then saved as found, with no progress record, so level 1 is the one that opens.
  GameCenter::SaveGame("tut", 1);
  GameCenter::SaveGame("fnwp", 1);
  GameCenter::SaveGame("fnw1", std::string_view(R"({"hw":[0,1,2,3]})"));
  Open();
  ASSERT_EQ(Screen().answerGrid.wordCounterCompleted, 4);
  EXPECT_TRUE(Screen().letterCircle.completedLevelNow);
  Frames(150);  // the completion routine's pause before its panel
  ASSERT_NE(Screen().completion.completedPanel, nullptr);
  EXPECT_TRUE(Screen().completion.completedPanel->activeInHierarchy());
  // Completion has moved the running level from 1 to 2. The search depends on the record being
  // saved as JSON without spaces.
  EXPECT_NE(GameCenter::LoadGame("gjs", "").find("\"allLv\":2"), std::string::npos);
}

TEST_F(StartUpTest, TheTopLoadingPanelCoversTheScreenAndTakesEveryTouch) {
  // Level 2 is used because no tutorial opens there that would cover the menu button before the
  // panel does.
  store.SetString("gjs", Record(1, 2, 1, 2, 2));
  Open();
  engine::GameObject* menu = engine->scenes().active()->FindByName(LevelHudView::kMenuButton);
  ASSERT_NE(menu, nullptr);
  const engine::Vec2 at = menu->WorldPosition();
  ASSERT_EQ(engine->RaycastGraphic(at)->gameObject().FindInChildren(LevelHudView::kMenuButton), menu);

  Screen().levelStartUp.LoadingTopPanel(true);
  Frames(1);
  EXPECT_EQ(&engine->RaycastGraphic(at)->gameObject(), Screen().levelStartUp.loadingTopPanel);
  EXPECT_EQ(Play("tap MenuButton\n"), "test.txt:1: tap: 'MenuButton' is covered by 'LoadingTopPanel' (in \"tap MenuButton\")");
  // Gives a tap that had got through time to change the scene before the name is checked.
  ASSERT_EQ(Play("wait 1.5\n"), "");
  EXPECT_EQ(SceneName(), "Level") << "the covered menu button did not take the tap";

  Screen().levelStartUp.LoadingTopPanel(false);
  Screen().levelStartUp.LoadingPanel(true);
  Frames(1);
  EXPECT_FALSE(Screen().levelStartUp.loadingTopPanel->activeSelf());
  EXPECT_TRUE(Screen().levelStartUp.loadingPanel->activeInHierarchy());
  EXPECT_EQ(engine->RaycastGraphic(at)->gameObject().FindInChildren(LevelHudView::kMenuButton), menu)
      << "the board's indicator leaves the top bar usable";
}

}  // namespace
