/*
 * Boots the game with Launch, lets game time pass with Seconds, and then reads what the boot left
 * behind: static flags and lists, keys in the store, calls noted by the analytics double and the
 * scene on screen. Settings, the device country, saved keys and content files are put in place
 * before Launch. The statics and the store outlive the engine, so tests that boot several times
 * drop the engine after a run and reset or reuse the rest on purpose. Most tests use the country
 * "IR", which keeps the consent panel from holding up the way to the menu.
 */
#include "startup/analytics_init.h"
#include "startup/startup_game.h"

#include "boot_fixture.h"
#include "platform/engine/animator.h"
#include "platform/engine/fade_group.h"

namespace {

class StartupGameTest : public BootFixture {
 protected:
  // Only the hidden words vary, because the saved "hw" records index into that list; the one
  // ordinary word is filler.
  static wordCA Level(std::vector<std::string> hidden) {
    wordCA level;
    level.words = {"کلمه"};
    level.hiddenWord = std::move(hidden);
    return level;
  }
  // Chapter 1 and three chapters after it without found words, so that a record in chapter 4 is one
  // of the content.
  static std::vector<chapterM> FourChapters(chapterM first) {
    chapterM plain;
    plain.levels = {Level({})};
    return {std::move(first), plain, plain, plain};
  }
};

TEST_F(StartupGameTest, MarketDecidesRegionFlagAndContentMode) {
  struct Case {
    const char* name;
    int market;
    bool direct;
    const char* country;
    // The expected region is compared with TermsOfService::IsPersian and persian with
    // GameCenter::other_language. They are separate results: GooglePlay outside the region gives
    // false for the first and true for the second.
    bool region, persian, googlePlay, iPhone, myket;
  };
  // Markets 0 and 2 turn the region flag on even for "DE". Markets 1 and 3 leave it off there
  // unless direct_market is set, and for market 3 the country "IR" does it as well.
  const Case cases[] = {
      {"Bazaar outside the region", 0, false, "DE", true, true, false, false, false},
      {"Myket", 2, false, "DE", true, true, false, false, true},
      {"GooglePlay outside the region", 1, false, "DE", false, true, true, false, true},
      {"GooglePlay direct", 1, true, "DE", true, true, true, false, true},
      {"iPhone outside the region", 3, false, "DE", false, false, false, true, false},
      {"iPhone direct", 3, true, "DE", true, true, false, true, false},
      {"iPhone in the region", 3, false, "IR", true, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.Set("market_type", c.market);
    settings.Set("direct_market", c.direct);
    device.country = c.country;
    // Both flags are static, so a true from the previous row would otherwise still be standing
    // when this row is checked.
    GameCenter::other_language = false;
    TermsOfService::IsPersian = false;
    Launch();
    ASSERT_NE(StartupGame::Core, nullptr);
    EXPECT_EQ(TermsOfService::IsPersian, c.region);
    EXPECT_EQ(GameCenter::other_language, c.persian);
    EXPECT_EQ(GameCenter::GoogleplaySupport, c.googlePlay);
    EXPECT_EQ(GameCenter::IphoneSupport, c.iPhone);
    EXPECT_EQ(GameCenter::MyketAccess, c.myket);
    // Core must be null once the engine is gone; the next row then boots a new object instead of
    // meeting a dangling pointer.
    engine.reset();
    EXPECT_EQ(StartupGame::Core, nullptr);
  }
}

TEST_F(StartupGameTest, StartsAnalyticsAndOutlivesSceneLoads) {
  device.country = "IR";
  Launch();
  EXPECT_EQ(analytics.attributionIds, std::vector<std::string>{"abcdefghijklmno"});
  EXPECT_EQ(analytics.analyticsStarts, 1);
  // Taken before the menu loads, so that the comparison below shows the same object survived the
  // scene change. It lives in the persistent scene, not in the one that is replaced.
  StartupGame* boot = StartupGame::Core;
  Seconds(1);
  ASSERT_EQ(SceneName(), "Menu");
  EXPECT_EQ(StartupGame::Core, boot);
  EXPECT_EQ(boot->gameObject().scene(), &engine->scenes().persistent());
  EXPECT_EQ(GameCenter::hint_org, 120);
}

TEST_F(StartupGameTest, AnAttributionIdThatIsNotFifteenLowerCaseLettersIsNotSent) {
  // Fourteen letters, sixteen letters, a capital, a digit and nothing at all: each breaks either
  // the length or the alphabet.
  for (const char* id : {"abcdefghijklmn", "abcdefghijklmnop", "Abcdefghijklmno", "abcdefghijklm1o", ""}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(AnalyticsInit::IsAttributionId(id));
  }
  EXPECT_TRUE(AnalyticsInit::IsAttributionId("nisowordpuzzles"));
  settings.Set("attribution_app_id", "Niso-Word-Puzzles");
  device.country = "IR";
  Launch();
  EXPECT_TRUE(analytics.attributionIds.empty());
  EXPECT_EQ(LogCount("is not fifteen lower-case letters"), 1);
  Seconds(0.1f);
  EXPECT_EQ(analytics.analyticsStarts, 1) << "the second service starts all the same";
}

TEST_F(StartupGameTest, FailingAnalyticsDoNotStopTheBoot) {
  // The failure may cost one log line and nothing more: the menu still opens and the word list
  // still fills.
  analytics.fail = true;
  device.country = "IR";
  WriteContent("سیب\nبه");
  Launch();
  Seconds(1);
  EXPECT_EQ(SceneName(), "Menu");
  EXPECT_EQ(GameCenter::extraWords.words(), (std::vector<std::string>{"سیب", "به"}));
  EXPECT_EQ(LogCount("the attribution service did not start"), 1);
}

TEST_F(StartupGameTest, WordListsFillAfterTheWaitAndKeepEmptyEntries) {
  device.country = "IR";
  store.SetString("hWords2", "سیب به");
  // A line feed, a carriage return with line feed and a lone carriage return each end one entry.
  // The final line feed leaves a fifth, empty entry, which is kept.
  WriteContent("a\nb\r\nc\rd\n");
  Launch();
  EXPECT_EQ(GameCenter::passLock, kPassLock) << "set before any chapter is read";
  // The lists are still empty 0.6 seconds after Launch and full at 0.8, so the wait ends between
  // the two checks.
  Seconds(0.6f);
  EXPECT_TRUE(GameCenter::extraWords.empty());
  Seconds(0.2f);
  EXPECT_EQ(GameCenter::extraWords.words(), (std::vector<std::string>{"a", "b", "c", "d", ""}));
  EXPECT_EQ(GameCenter::wordsList, (std::vector<std::string>{"سیب", "به"}));
  EXPECT_TRUE(StartupGame::Core->assets.allwords.empty()) << "the list text is let go";
}

TEST_F(StartupGameTest, MissingWordListLeavesBothListsEmptyButSetsThePassLock) {
  device.country = "IR";
  WriteContent("");
  Launch();
  Seconds(1);
  EXPECT_EQ(GameCenter::passLock, kPassLock);
  EXPECT_TRUE(GameCenter::extraWords.empty());
  EXPECT_TRUE(GameCenter::wordsList.empty());
}

// A legacy key is "fhw" followed by chapter and level, and its "hw" array holds indexes into that
// level's hidden words. The boot gathers those words into wordsList and saves them under
// "hWords2".
TEST_F(StartupGameTest, LegacyFoundWordsMoveIntoTheListFromChapterFour) {
  struct Case {
    const char* name;
    int lastCh;
    const char* hWords2;
    const char* level2Record;
    std::vector<std::string> words;
    const char* saved;  // nullptr: "hWords2" keeps its value
  };
  // In the first row "fhw11" holds [1,0], so chapter 1 level 1 gives its second word and then its
  // first, whose initial letter is saved in its plain form; "fhw12" adds the word of level 2. The
  // empty "hWords2" counts as one empty entry, hence the empty first element and the leading space
  // in the saved text. A last chapter below 4 or a filled "hWords2" leaves the old keys unread.
  const Case cases[] = {
      {"last chapter 4", 4, "", R"({"hw":[0]})", {"", "سیب", "اب", "در"}, " سیب اب در"},
      {"last chapter 3", 3, "", R"({"hw":[0]})", {""}, nullptr},
      {"already migrated", 4, "نان", R"({"hw":[0]})", {"نان"}, nullptr},
      {"a bad index keeps what was found", 4, "", R"({"hw":[7]})", {"", "سیب", "اب"}, " سیب اب"},
      {"a repeated index adds its word once", 4, "", R"({"hw":[0,0,0]})", {"", "سیب", "اب", "در"}, " سیب اب در"},
  };
  chapterM first;
  first.levels = {Level({"آب", "سیب"}), Level({"در"}), Level({})};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearStore();
    GameCenter::wordsList.clear();
    device.country = "IR";
    store.SetString("gjs", R"({"lastCh":)" + std::to_string(c.lastCh) + R"(,"lalv":60})");
    store.SetString("hWords2", c.hWords2);
    store.SetString("fhw11", R"({"hw":[1,0]})");
    store.SetString("fhw12", c.level2Record);
    store.SetString("fhw13", R"({"hw":[0]})");  // a level without hidden words adds nothing
    WriteContent("a\n", FourChapters(first));
    Launch();
    Seconds(1);
    EXPECT_EQ(GameCenter::wordsList, c.words);
    EXPECT_EQ(store.GetString("hWords2"), c.saved ? c.saved : c.hWords2);
    EXPECT_TRUE(store.HasKey("fhw11")) << "the old keys stay";
    engine.reset();
  }
}

// Eleven chapters of eleven levels: "fhw111" was written by chapter 1 level 11 or chapter 11 level 1,
// and its words are looked up in the one level that wrote it.
TEST_F(StartupGameTest, ALegacyKeyTwoLevelsShareGivesTheWordsOfOneOfThem) {
  struct Case {
    const char* name;
    const char* progress;
    std::vector<std::string> words;
  };
  // With eleven levels to a chapter, 3 * 11 + 1 = 34 is chapter 4 level 1 and 10 * 11 + 1 = 111 is
  // chapter 11 level 1. Only the second player can have written the key from chapter 11.
  const Case cases[] = {
      {"chapter 11 not reached", R"({"lastCh":4,"lastLv":1,"curCh":4,"curLv":1,"allLv":34,"lalv":34})", {"", "سیب"}},
      {"chapter 11 level 1 played", R"({"lastCh":11,"lastLv":1,"curCh":11,"curLv":1,"allLv":111,"lalv":111})",
       {"", "نان"}},
  };
  std::vector<chapterM> chapters(11);
  // The filler word differs from the two candidates, so a look-up in a wrong level shows up in the
  // result.
  for (chapterM& chapter : chapters) chapter.levels.assign(11, Level({"در"}));
  // Indexes count from zero: levels[10] is level 11 of chapter 1, and chapters[10].levels[0] is
  // level 1 of chapter 11.
  chapters[0].levels[10] = Level({"سیب"});
  chapters[10].levels[0] = Level({"نان"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearStore();
    GameCenter::wordsList.clear();
    device.country = "IR";
    store.SetString("gjs", c.progress);
    store.SetString("fhw111", R"({"hw":[0]})");
    WriteContent("a\n", chapters);
    Launch();
    Seconds(1);
    EXPECT_EQ(GameCenter::wordsList, c.words);
    engine.reset();
  }
}

TEST_F(StartupGameTest, AHugeLevelCountInTheSizeListEndsTheMigrationAtWhatAChapterHolds) {
  device.country = "IR";
  GameCenter::wordsList.clear();
  store.SetString("gjs", R"({"lastCh":4,"lalv":60})");
  store.SetString("fhw11", R"({"hw":[0]})");
  chapterM first;
  first.levels = {Level({"سیب"})};
  WriteContent("a\n", FourChapters(first));
  // Once a scan of 2^31 - 1 saved keys: the boot never got past it.
  std::ofstream(folder / "allchapters.txt") << "2147483647,1,1,1";
  Launch();
  Seconds(1);
  EXPECT_EQ(GameCenter::wordsList, (std::vector<std::string>{"", "سیب"}));
}

TEST_F(StartupGameTest, TutorialCountsAsSeenOncePastTheFirstLevel) {
  struct Case {
    int lalv, tutBefore, tutAfter;
  };
  // Level 2 raises an unset mark to 1, level 1 leaves it at 0, and a mark of 3 is not lowered to 1
  // at level 5.
  const Case cases[] = {{2, 0, 1}, {1, 0, 0}, {5, 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lalv);
    ClearStore();
    device.country = "IR";
    store.SetString("gjs", R"({"lalv":)" + std::to_string(c.lalv) + "}");
    store.SetInt("tut", c.tutBefore);
    WriteContent("a\n");
    Launch();
    Seconds(1);
    EXPECT_EQ(store.GetInt("tut"), c.tutAfter);
    EXPECT_EQ(GameCenter::CurrentLevel, c.lalv);
    engine.reset();
  }
}

// A first start records the installed release's update-reward code, so that release never pays it;
// a later start leaves the record alone so that the next release can.
TEST_F(StartupGameTest, FirstStartMarksTheInstalledUpdateRewardAsTaken) {
  device.country = "IR";
  settings.Set("update_reward_code", "up_2.0");
  Launch();
  Seconds(1);
  EXPECT_EQ(store.GetString("pdfrSu"), "up_2.0");
  EXPECT_FALSE(store.GetString("inDate").empty());
  // The store is not cleared here, so the next Launch finds the first start's keys and counts as a
  // later start.
  engine.reset();

  settings.Set("update_reward_code", "up_2.1");
  Launch();
  Seconds(1);
  EXPECT_EQ(store.GetString("pdfrSu"), "up_2.0");
}

TEST_F(StartupGameTest, FadePageCoversAndUncoversTheScreen) {
  device.country = "IR";
  Launch();
  Seconds(1);
  StartupGame& boot = *StartupGame::Core;
  engine::GameObject& overlay = boot.fadePage->gameObject();
  EXPECT_FALSE(overlay.activeInHierarchy());
  boot.FadePage(true);
  // The overlay goes active at once when covering, but when uncovering it is switched off only
  // after the fade, or the screen would clear with a jump.
  EXPECT_TRUE(overlay.activeInHierarchy());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(overlay.GetComponent<engine::FadeGroup>()->alpha, 1);
  boot.FadePage(false);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(overlay.GetComponent<engine::FadeGroup>()->alpha, 0);
  EXPECT_FALSE(overlay.activeInHierarchy());
}

}  // namespace
