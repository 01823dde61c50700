/*
 * Runs the menu with its clock fixed at one moment and checks the daily challenge from the button
 * to the paid entry. Menu() loads the scene and lets it prepare the day's record: a stored record
 * of the same day and challenge is kept, while another is replaced and the day's counts go back to
 * zero. Opening the panel and starting the challenge depend on that record being ready. The tests
 * therefore write what they need to the store before calling Menu(), and read the outcome from the
 * store, the widgets and static flags.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/chstore.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/slider.h"
#include "platform/engine/task.h"
#include "platform/settings.h"
#include "screen/game_manager.h"
#include "startup/remote_settings.h"
#include "startup/services.h"
#include "support/game_fixture.h"
#include "support/time_zone.h"

namespace {

// 2026-12-24 03:00 UTC: calendar day 2846, challenge file 15, level 6.
constexpr const char* kNow = "2026-12-24T03:00:00Z";

class ChallengeMenuTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    platform::ServiceHub::Get().clock = &clock;
    // Without this flag the preparation of the day waits, and the challenge button stays disabled.
    GameServer::Services::startupServerTime = true;
    MessageScript::openMessage = false;
    // Level 40 is past 32, which is enough to show the button although chapter 2 is not.
    Progress(40, 2);
    // Prepared before: no first-time tutorial.
    GameCenter::SaveGame("cht_name", "{ }");
  }
  // These are statics that outlive the fixture; a tutorial step or a heard server date left here
  // would steer the next test.
  void TearDown() override {
    GameServer::Services::startupServerTime = false;
    GameCenter::challengeTimer = false;
    GameCenter::new_chtag = {};
    GameCenter::playRewardedVideo = {};
    RemoteSettings::free_replay = false;
    RemoteSettings::displayChallengeStartup = false;
    ChallengeRecords::cht_taturial_step = -1;
    MessageScript::openMessage = false;
    GameCenter::serverDateHeard.reset();
    GameCenter::global_date = GameCenter::kZeroDate;
    GameFixture::TearDown();
  }

  void Progress(int allLv, int lastCh) {
    // The leading :: names the type; the fixture's own member called store would hide it.
    GameCenter::SaveGame("gjs", ContentJson::ToJson(::store{lastCh, 1, lastCh, 1, allLv, allLv}));
  }
  // A day record created at `created` for the calendar's challenge of that day, with its best and target.
  static std::string Record(const std::string& created, int points, int maxPoints) {
    // A local controller serves only as a calculator. The date goes in before cht_getCurrentLevel
    // is called, because the id is looked up for that date.
    GameManager gm;
    gm.challengeRecords.challengeStore.date = created;
    const engine::Vec2 id = gm.challengeRecords.cht_getCurrentLevel();
    gm.challengeRecords.challengeStore.SetLevels(static_cast<int>(id.x), static_cast<int>(id.y));
    gm.challengeRecords.challengeStore.mst.points = points;
    gm.challengeRecords.challengeStore.mst.max_points = maxPoints;
    return gm.challengeRecords.challengeStore.Write();
  }
  // The menu, once it has prepared the day's challenge.
  GameManager& Menu() {
    // The 90 frames leave room for the steps that prepare the day after the scene has loaded.
    engine->scenes().LoadScene("Menu");
    Frames(90);
    return *GameManager::Core;
  }
  // A missing object counts as hidden, so a false here does not prove that the object exists.
  static bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
  // Reads the saved tags, not the ones in memory, so a count that was never saved shows up; text
  // that can't be read gives a default chtag.
  static chtag Tags() { return ContentJson::FromJson<chtag>(GameCenter::LoadGame("ch_tag", "{ }")).value_or(chtag{}); }

  // Declared before the clock, so the zone is already UTC when the clock is built.
  niso_test::ScopedTimeZone zone{"UTC"};
  platform::FixedClock clock{static_cast<double>(*platform::ParseTimeOption(kNow))};
};

TEST_F(ChallengeMenuTest, ButtonShowsPastLevel32OrChapter6) {
  struct Case {
    int allLv, lastCh;
    bool shown;
  };
  // Either bound is enough and both are strict: 33 passes by level, 7 by chapter, while 32 with 6
  // passes neither.
  for (const Case c : {Case{33, 1, true}, Case{32, 6, false}, Case{10, 7, true}}) {
    Progress(c.allLv, c.lastCh);
    EXPECT_EQ(Shown(&Menu().challengeMenu.challengeButton->gameObject()), c.shown) << c.allLv << " " << c.lastCh;
  }
}

TEST_F(ChallengeMenuTest, StoredRecordStaysOnlyWhileItIsTheDaysOwn) {
  struct Case {
    const char* name;
    std::string stored;
    bool kept;
  };
  const std::string fresh = Record("2026-12-24T01:00:00Z", 40, 200);
  nlohmann::json wrongLevel = nlohmann::json::parse(fresh);
  wrongLevel["id"] = {{"x", 3}, {"y", 3}};
  nlohmann::json unreadableDate = nlohmann::json::parse(fresh);
  unreadableDate["date"] = "24/12/2026 01:00";
  const Case cases[] = {
      {"today's", fresh, true},
      {"yesterday's", Record("2026-12-23T02:59:00Z", 40, 200), false},
      {"another challenge's", wrongLevel.dump(), false},
      {"undated", unreadableDate.dump(), false},
      // Made while the clock ran ahead: kept, it would hold the game on its day until the clock caught up.
      {"tomorrow's", Record("2026-12-25T01:00:00Z", 40, 200), false},
      {"ten years on", Record("2036-12-24T01:00:00Z", 40, 200), false},
  };
  for (const Case& c : cases) {
    GameCenter::SaveGame("cht_name", c.stored);
    GameCenter::SaveGame("nday", 1);
    // The numbers feed the two sums below: the day's fields add up to 90 + 1 + 2 + 3 + 2 + 1 = 99,
    // and those that must survive to 400 + 7 + 5 = 412.
    GameCenter::new_chtag = {.id = 5, .day_score = 90, .score = 400, .re_win = 1, .re_lost = 2, .re_today = 3,
                             .re_today_pay = 2, .re_today_free = 1, .re_coins = 7};
    GameCenter::SaveChallengeTags();
    GameManager& gm = Menu();
    const chstore_m& day = gm.challengeRecords.challengeStore.mst;
    EXPECT_EQ(day.id, (engine::Vec2{15, 6})) << c.name;
    EXPECT_EQ(day.points, c.kept ? 40 : 0) << c.name;
    EXPECT_EQ(Shown(gm.challengeMenu.challengeButton->eventHidden[0]), !c.kept) << c.name << ": the new-challenge mark";
    EXPECT_TRUE(Shown(gm.challengeMenu.challengeButton->eventShow[0])) << c.name << ": not won yet";
    EXPECT_EQ(GameCenter::LoadGame("nday", -1), c.kept ? 1 : 0) << c.name;
    const chtag tag = Tags();
    EXPECT_EQ(tag.re_today + tag.re_today_pay + tag.re_today_free + tag.re_win + tag.re_lost + tag.day_score,
              c.kept ? 99 : 0)
        << c.name << ": the day's counts";
    EXPECT_EQ(tag.score + tag.re_coins + tag.id, 412) << c.name << ": the totals stay";
    if (!c.kept) {
      EXPECT_EQ(gm.challengeRecords.challengeStore.date, kNow) << c.name;
    }
  }
}

TEST_F(ChallengeMenuTest, TheDayGoesByTheServersDateOnceOneAnswered) {
  clock.Set(*platform::ParseTimeOption("2036-12-24T03:00:00Z"));  // the device ten years ahead
  // The heard date wins over the clock and has to arrive before the menu prepares the day.
  GameCenter::HearServerDate(std::chrono::sys_seconds{std::chrono::seconds{*platform::ParseTimeOption(kNow)}});
  GameCenter::SaveGame("dtr", "2026-12-25T00:00:00Z");  // the day's bonus taken
  GameManager& gm = Menu();
  EXPECT_EQ(gm.challengeRecords.challengeStore.mst.id, (engine::Vec2{15, 6}));
  EXPECT_EQ(gm.challengeRecords.cht_getCurrentStoreDay(), 2846);
  EXPECT_EQ(gm.challengeRecords.challengeStore.date.substr(0, 16), "2026-12-24T03:00")
      << gm.challengeRecords.challengeStore.date;
}

// The button shows at once; until the day's record is ready (the bonus, which waits for the server's
// time, comes first) neither the panel nor an entry opens, and nothing is charged.
TEST_F(ChallengeMenuTest, NothingOpensNorIsChargedBeforeTheDaysRecordIsReady) {
  GameServer::Services::startupServerTime = false;  // no answer yet
  GameCenter::SaveGame("cht_name", Record("2026-12-20T01:00:00Z", 40, 200));  // an old day's
  GameManager& gm = Menu();
  ASSERT_TRUE(Shown(&gm.challengeMenu.challengeButton->gameObject()));
  EXPECT_FALSE(gm.challengeMenu.challengeButton->buttonItem->interactable);
  // Called directly, past the disabled button, so that the method's own check is what refuses.
  gm.challengeMenu.Menu_OpenDailyChallenge();
  EXPECT_FALSE(Shown(&gm.challengeMenu.dailyChallenge_menu->gameObject()));
  gm.challengeMenu.Menu_StartDailyChallenge();
  EXPECT_EQ(GameCenter::w_coins(), 300);
  EXPECT_FALSE(GameCenter::challengeTimer);
  EXPECT_FALSE(gm.chapterMenu.nextLevelStart);
  EXPECT_EQ(Tags().re_today, 0);

  GameServer::Services::startupServerTime = true;
  // The same menu goes on by itself once the flag is up; it isn't loaded again.
  Frames(90);
  EXPECT_TRUE(gm.challengeMenu.challengeButton->buttonItem->interactable);
  EXPECT_EQ(gm.challengeRecords.challengeStore.mst.id, (engine::Vec2{15, 6})) << "today's challenge";
  gm.challengeMenu.Menu_OpenDailyChallenge();
  EXPECT_TRUE(Shown(&gm.challengeMenu.dailyChallenge_menu->gameObject()));
  gm.challengeMenu.Menu_StartDailyChallenge();
  EXPECT_EQ(GameCenter::w_coins(), 270);
  EXPECT_TRUE(GameCenter::challengeTimer);
}

TEST_F(ChallengeMenuTest, PanelShowsTheDayPointsAndMilestonesReached) {
  struct Case {
    int points, maxPoints;
    const char* text;
    int reached;  // milestones
  };
  // Of 200 points, 39 reaches no milestone, 100 two and 200 all three. A target of 0 can't be
  // divided by, so that case expects the warning in place of the bar.
  for (const Case c : {Case{0, 0, "0/0", 0}, Case{100, 200, "100/200", 2}, Case{39, 200, "39/200", 0},
                       Case{200, 200, "200/200", 3}}) {
    GameCenter::SaveGame("cht_name", Record("2026-12-24T01:00:00Z", c.points, c.maxPoints));
    GameManager& gm = Menu();
    gm.challengeMenu.Menu_OpenDailyChallenge();
    const ItemScript& panel = *gm.challengeMenu.dailyChallenge_menu;
    ASSERT_TRUE(Shown(&panel.gameObject()));
    EXPECT_EQ(panel.textUI->text(), c.text);
    EXPECT_EQ(panel.extraTextUI[ChallengeMenu::kChallengeDayText]->text(), "روز 2846");
    EXPECT_EQ(panel.mainTextUI->text(), "30");
    EXPECT_EQ(Shown(&panel.warningUI->gameObject()), c.maxPoints < 1) << c.text;
    EXPECT_EQ(Shown(&panel.progressSliderUI->gameObject()), c.maxPoints >= 1) << c.text;
    for (int i = 0; i < 3; ++i) {
      // Each milestone has a pair of objects of which one shows, so both are checked to catch a
      // pair that shows together or not at all.
      EXPECT_EQ(Shown(panel.eventHidden[i]), i < c.reached) << c.text << " milestone " << i;
      EXPECT_EQ(Shown(panel.eventShow[i]), i >= c.reached) << c.text << " milestone " << i;
    }
    EXPECT_EQ(panel.extraTextUI[2]->text(), "+90");
    // The panel raises the same flag as the word book does.
    EXPECT_TRUE(gm.openHiddenBookPanel);
  }
}

TEST_F(ChallengeMenuTest, EntryChargesTheFeeOnceAndStartsTheChallenge) {
  struct Case {
    const char* name;
    int balance;
    bool free;
    int after;
    bool entered;
  };
  // 29 is one coin short of the fee, and the free case keeps its 300 although it enters.
  const Case cases[] = {
      {"paid", 300, false, 270, true},
      {"too few coins", 29, false, 29, false},
      {"free", 300, true, 300, true},
  };
  for (const Case& c : cases) {
    GameCenter::new_chtag = {};
    GameCenter::SaveChallengeTags();
    RemoteSettings::free_replay = c.free;
    // Loading the menu also drops challengeTimer, so the refused case does not inherit true from
    // the paid one.
    GameManager& gm = Menu();
    GameCenter::w_coins(c.balance);
    gm.challengeMenu.Menu_OpenDailyChallenge();
    // A double tap: the second press finds the screen change under way.
    gm.challengeMenu.Menu_StartDailyChallenge();
    gm.challengeMenu.Menu_StartDailyChallenge();
    EXPECT_EQ(GameCenter::w_coins(), c.after) << c.name;
    EXPECT_EQ(GameCenter::challengeTimer, c.entered) << c.name;
    EXPECT_EQ(gm.chapterMenu.nextLevelStart, c.entered) << c.name;
    const chtag tag = Tags();
    EXPECT_EQ(tag.re_today, c.entered ? 1 : 0) << c.name;
    // A paid entry is counted in re_coins and re_today_pay, a free one in re_today_free; re_today
    // counts both.
    EXPECT_EQ(tag.re_coins, c.entered && !c.free ? 1 : 0) << c.name;
    EXPECT_EQ(tag.re_today_pay, tag.re_coins) << c.name;
    EXPECT_EQ(tag.re_today_free, c.entered && c.free ? 1 : 0) << c.name;
  }
}

TEST_F(ChallengeMenuTest, VideoEntryEntersFreeOnlyAfterAWatchedVideo) {
  for (const bool watched : {false, true}) {
    GameCenter::new_chtag = {};
    GameCenter::SaveChallengeTags();
    // A finished task takes the place of the video, so the result is there without waiting; the
    // lambda copies watched because it is kept in a static.
    GameCenter::playRewardedVideo = [watched] { return engine::Task<bool>::FromResult(watched); };
    GameManager& gm = Menu();
    gm.challengeMenu.Menu_OpenDailyChallenge();
    gm.challengeMenu.FreeReplayChallenge();
    ASSERT_TRUE(MessageScript::openMessage);
    EXPECT_EQ(MessageScript::Core->MainDialog->EventId, "Replay_VideoAds_Open");
    // The entry waits for this answer; the two frames let the awaiting code go on with the video's
    // result.
    MessageScript::Core->Button_Ok(*MessageScript::Core->messagePanel);
    Frames(2);
    EXPECT_EQ(GameCenter::w_coins(), 300) << watched;
    EXPECT_EQ(GameCenter::challengeTimer, watched);
    EXPECT_EQ(Tags().re_video, watched ? 1 : 0);
    EXPECT_EQ(Tags().re_today, watched ? 1 : 0);
  }
}

TEST_F(ChallengeMenuTest, MenuEndsAChallengeThatWasRunning) {
  GameCenter::challengeTimer = true;
  Menu();
  EXPECT_FALSE(GameCenter::challengeTimer);
}

TEST_F(ChallengeMenuTest, FirstTimeTutorialLeadsToAConfirmedEntry) {
  // SetUp saved this key to skip the tutorial; with it gone the menu starts at step 2.
  GameCenter::DeleteKey("cht_name");
  GameManager& gm = Menu();
  EXPECT_EQ(ChallengeRecords::cht_taturial_step, 2);
  ASSERT_TRUE(Shown(&gm.challengeMenu.challengeTutorial->gameObject()));

  gm.challengeMenu.StartChallengeTutorial();
  Frames(2);
  EXPECT_FALSE(Shown(&gm.challengeMenu.challengeTutorial->gameObject()));
  EXPECT_TRUE(Shown(gm.challengeMenu.challengeTutorial->eventHidden[0])) << "the pointer at the challenge button";

  gm.challengeMenu.Menu_OpenDailyChallenge();
  EXPECT_EQ(ChallengeRecords::cht_taturial_step, 4);
  EXPECT_FALSE(Shown(gm.challengeMenu.challengeTutorial->eventHidden[0]));
  EXPECT_TRUE(Shown(gm.challengeMenu.dailyChallenge_menu->eventHidden[6])) << "the hand on the entry";

  // During the tutorial this opens a dialog instead of charging; the OK below takes the fee and
  // starts the challenge, 300 - 30 = 270.
  gm.challengeMenu.Menu_StartDailyChallenge();
  ASSERT_TRUE(MessageScript::openMessage);
  EXPECT_EQ(MessageScript::Core->MainDialog->EventId, "ChallengeStart_Tutorial");
  EXPECT_EQ(MessageScript::Core->MainDialog->Text, "برای ورود به چالش روزانه تعداد 30 سکه نیاز دارید.");
  EXPECT_EQ(GameCenter::w_coins(), 300) << "the dialog comes before the fee";
  MessageScript::Core->Button_Ok(*MessageScript::Core->messagePanel);
  EXPECT_EQ(ChallengeRecords::cht_taturial_step, 5);
  EXPECT_EQ(GameCenter::w_coins(), 270);
  EXPECT_TRUE(GameCenter::challengeTimer);
}

}  // namespace
