/*
 * Runs the game's interstitial ads against scripted ad networks, from a level change or a return
 * to the game to the closing of the ad. A test scripts the next answer and the next showing,
 * triggers an ad through the level controller or a pause, lets engine time pass, and reads the
 * recorded network calls. Scripts must be set before the trigger. The settings in GameCenter and
 * LevelAds are static, so the fixture sets them again for each test. Most tests first let the
 * start-up block run out, because nothing is requested during it.
 */
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "framework/panel_turns.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_event.h"
#include "platform/engine/time.h"
#include "screen/game_manager.h"
#include "startup/terms_of_service.h"

namespace {

using platform::ScriptedAdLoad;
using platform::ScriptedAdShow;
using Lines = std::vector<std::string>;

// The ad manager past its start-up block, with a level controller that is never started (its ad
// switches read only the run's state) on an unlocked Persian game.
class InterstitialTest : public AdsFixture {
 protected:
  void SetUp() override {
    GameCenter::other_language = true;
    GameCenter::GoogleplaySupport = false;
    // Level 6 is the first to get interstitials, and a limit of 1 makes every level change due.
    // Tests about counting raise the limit.
    GameCenter::AccessBanners = 6;
    GameCenter::BannerAdsLimitHit = 1;
    LevelAds::BannerLevelCounter = 0;
    Start();
    engine::GameObject& holder = engine.scenes().active()->CreateObject("Level");
    // Must come before the component is added: on an inactive object the controller is not
    // started, and the test uses only its ad switches.
    holder.SetActive(false);
    level = &holder.AddComponent<GameManager>();
  }
  void TearDown() override { GameCenter::CurrentLevel = 0; }

  void PastTheStartUp() { Seconds(GameAds::kStartupBlockSeconds + 1); }

  // One level change at `level`, with an interstitial (if one is asked for) that shows and is
  // closed after a second; whether one was shown.
  bool ChangeLevel(int at) {
    GameCenter::CurrentLevel = at;
    zones.ScriptRequest(ScriptedAdLoad::Fill("page"));
    zones.ScriptShow(ScriptedAdShow::ClosedEarly(1));
    // Recorded calls pile up over the whole test, so the showing is found by comparing the count
    // before and after. The two seconds cover the fill, the showing and its close after one
    // second.
    const std::size_t before = Calls(zones.calls(), "ShowInterstitial").size();
    level->levelAds.ShowAds();
    Seconds(2);
    return Calls(zones.calls(), "ShowInterstitial").size() > before;
  }

  // Time passes between the pause and the resume, so the absence has the given length. The second
  // after the return gives the game time to send a request.
  void Background(float seconds) {
    Send(engine::InputEvent::Kind::Pause);
    Seconds(seconds);
    Send(engine::InputEvent::Kind::Resume);
    Seconds(1);
  }

  void Send(engine::InputEvent::Kind kind) {
    engine::InputEvent e;
    e.kind = kind;
    // An event is only queued here; the frame that follows lets the engine take it in before the
    // caller goes on.
    backend.Push(e);
    Frames(1);
  }

  GameManager* level = nullptr;
};

TEST_F(InterstitialTest, FromTheSixthLevelEveryLevelChangeShowsOne) {
  PastTheStartUp();
  std::vector<int> shown;
  for (int at = 1; at <= 8; ++at)
    if (ChangeLevel(at)) shown.push_back(at);
  EXPECT_EQ(shown, (std::vector<int>{6, 7, 8}));
  EXPECT_FALSE(ads->InterstitialAd->WaitRequest);
}

// With a limit of 2, the blocked change at level 6 raises the counter to 1 without a request. The
// change at level 7 reaches 2, asks for an ad and sets the counter back to 0. Had the blocked
// change not been counted, level 7 would request nothing.
TEST_F(InterstitialTest, NoneInTheFirstTwentySecondsButTheChangeIsCounted) {
  GameCenter::BannerAdsLimitHit = 2;
  ChangeLevel(6);
  EXPECT_EQ(LevelAds::BannerLevelCounter, 1);
  PastTheStartUp();
  ChangeLevel(7);
  EXPECT_EQ(Calls(zones.calls(), "RequestInterstitial"), Lines{"RequestInterstitial zone-page"});
  EXPECT_EQ(LevelAds::BannerLevelCounter, 0);

  GameCenter::BannerAdsLimitHit = 1;
  // Moves the start of the block to now. The limit is 1 again, so the change at level 8 is due and
  // only the block can stop it.
  ads->StartupTimer = engine::Time::unscaledTime;
  ChangeLevel(8);
  EXPECT_EQ(Calls(zones.calls(), "RequestInterstitial").size(), 1u) << "blocked again after a new start-up";
}

TEST_F(InterstitialTest, ALongAbsenceShowsThePauseZoneOnReturnAndAShortOneDoesNot) {
  GameCenter::CurrentLevel = 9;
  // Sets the ad switches for level 9, since no level change in this test does it.
  level->levelAds.AdsAccess();
  PastTheStartUp();
  Background(10);
  EXPECT_TRUE(Calls(zones.calls(), "RequestInterstitial").empty()) << "under the 30 s of the settings";
  zones.ScriptRequest(ScriptedAdLoad::Fill("pause"));
  zones.ScriptShow(ScriptedAdShow::ClosedEarly(1));
  Background(40);
  EXPECT_EQ(Calls(zones.calls(), "RequestInterstitial"), Lines{"RequestInterstitial zone-pause"});
  Seconds(2);
  EXPECT_EQ(Calls(zones.calls(), "ShowInterstitial"), Lines{"ShowInterstitial pause"});

  // A rewarded video sends the game away too; its return shows nothing.
  ads->IgnoreInterstitialAd = true;
  Background(40);
  EXPECT_EQ(Calls(zones.calls(), "RequestInterstitial").size(), 1u);
  EXPECT_FALSE(ads->IgnoreInterstitialAd);
}

// No pause or resume is sent around the video, so no return comes that could clear
// IgnoreInterstitialAd. The next level change must show its ad regardless.
TEST_F(InterstitialTest, AfterAVideoThatNeverLeftTheGameTheNextLevelChangeStillShowsOne) {
  PastTheStartUp();
  zones.ScriptRequest(ScriptedAdLoad::Fill("video"));
  Seconds(1);
  zones.ScriptShow(ScriptedAdShow::WatchedToEnd(1));
  ads->VideoRewardingSupport = true;
  const engine::Task<bool> video = ads->VideoAdReward();
  ASSERT_EQ(Await(video), true);
  Seconds(2);
  EXPECT_TRUE(ChangeLevel(7));
}

TEST_F(InterstitialTest, ALateAnswerIsIgnoredOnceTheRequestGaveUp) {
  PastTheStartUp();
  GameCenter::CurrentLevel = 6;
  zones.ScriptRequest(ScriptedAdLoad::Fill("late", InterstitialAd::TIMEOUT + 5));
  level->levelAds.ShowAds();
  Seconds(InterstitialAd::TIMEOUT + 1);
  EXPECT_FALSE(ads->InterstitialAd->WaitRequest) << "given up after the time-out";
  // The fill is due 5 seconds after the time-out and the clock now stands 7 seconds after it, so
  // the answer has come and was dropped.
  Seconds(6);
  EXPECT_TRUE(Calls(zones.calls(), "ShowInterstitial").empty());
}

TEST_F(InterstitialTest, ASecondNetworkPlacementNotLoadedDoesNotBlockTheRestOfTheRun) {
  ::AdsSupport second;
  second.PrimaryRewardingAd = second.PrimaryNativeAd = true;
  ads->SetAdsManager(second);  // the interstitial placement never loads: nothing scripted
  PastTheStartUp();
  GameCenter::CurrentLevel = 6;
  level->levelAds.ShowAds();
  Seconds(2);
  EXPECT_TRUE(Calls(placements.calls(), "Show").empty());
  // WaitRequest is otherwise cleared when a shown ad closes. Left set here, it would hold back
  // every later interstitial.
  EXPECT_FALSE(ads->InterstitialAd->WaitRequest) << "nothing shown, so no close report to wait for";
}

// A panel earlier in the order of what opens may still open: the filled interstitial waits for it,
// and gives up with the request's time-out when its turn does not come.
TEST_F(InterstitialTest, AFilledOneWaitsWhileAnEarlierPanelMayOpen) {
  PastTheStartUp();
  // The first wait ends within the time-out, so the ad shows once the claim is gone. The second
  // outlasts it, so the ad is given up and nothing shows even though the way is then free.
  for (const float waited : {3.f, InterstitialAd::TIMEOUT + 1}) {
    SCOPED_TRACE(waited);
    const std::size_t before = Calls(zones.calls(), "ShowInterstitial").size();
    {
      // The claim lasts until the inner block closes, and that end is what lets the ad take its
      // turn.
      const PanelTurns::Claim bonus{PanelTurns::Kind::DailyBonus};
      GameCenter::CurrentLevel = 6;
      zones.ScriptRequest(ScriptedAdLoad::Fill("page"));
      zones.ScriptShow(ScriptedAdShow::ClosedEarly(1));
      level->levelAds.ShowAds();
      Seconds(waited);
      EXPECT_EQ(Calls(zones.calls(), "ShowInterstitial").size(), before) << "not while the bonus may open";
    }
    Seconds(2);
    const bool timedOut = waited > InterstitialAd::TIMEOUT;
    EXPECT_EQ(Calls(zones.calls(), "ShowInterstitial").size(), before + (timedOut ? 0 : 1));
    EXPECT_FALSE(ads->InterstitialAd->WaitRequest);
  }
}

// The scripted network draws nothing on the canvas: the ad on show holds the screen all the same.
TEST_F(InterstitialTest, WhileOneShowsNoPanelOpensByItself) {
  PastTheStartUp();
  GameCenter::CurrentLevel = 6;
  zones.ScriptRequest(ScriptedAdLoad::Fill("page"));
  // The ad closes after 3 seconds: the check after one second finds it on show, the one after four
  // finds it closed.
  zones.ScriptShow(ScriptedAdShow::ClosedEarly(3));
  level->levelAds.ShowAds();
  Seconds(1);
  ASSERT_EQ(Calls(zones.calls(), "ShowInterstitial").size(), 1u);
  EXPECT_TRUE(PanelTurns::ScreenHeld());
  EXPECT_FALSE(PanelTurns::MayOpen(PanelTurns::Kind::DailyBonus));
  Seconds(3);
  EXPECT_FALSE(PanelTurns::ScreenHeld()) << "closed";
  EXPECT_TRUE(PanelTurns::MayOpen(PanelTurns::Kind::DailyBonus));
}

// The debug setting's message log says what went wrong as well as what showed; without the setting it
// stays empty.
TEST_F(InterstitialTest, TheDebugLogRecordsFailuresAndShowings) {
  PastTheStartUp();
  for (const bool debug : {true, false}) {
    SCOPED_TRACE(debug);
    ads->Database.Settings.Debug = debug;
    ads->Message.clear();
    GameCenter::CurrentLevel = 6;
    zones.ScriptRequest(ScriptedAdLoad::Fail("no fill"));
    level->levelAds.ShowAds();
    // A failed answer does not end the wait: the expected log has both the error and the later
    // give-up. The second request therefore has to come after the time-out.
    Seconds(InterstitialAd::TIMEOUT + 1);
    zones.ScriptRequest(ScriptedAdLoad::Fill("page"));
    zones.ScriptShow(ScriptedAdShow::Error("not ready"));
    level->levelAds.ShowAds();
    Seconds(2);
    if (!debug) {
      EXPECT_EQ(ads->Message, "");
      continue;
    }
    for (const char* line : {"[Interstitial] request zone-page\n", "[Interstitial] request error: no fill\n",
                             "[Interstitial] no ad within the time-out: given up\n", "[Interstitial] filled: page\n",
                             "[Interstitial] show error: not ready\n"})
      EXPECT_NE(ads->Message.find(line), std::string::npos) << line << " is not in\n" << ads->Message;
  }
}

// Level 20 is well past the first level with ads, so AdsAccess would allow all kinds there. It may
// turn on only those the settings allow, here the rewarded video.
TEST_F(InterstitialTest, AKindTheSettingsSwitchOffStaysOffOnEveryScreen) {
  ads->Database.Settings.InterstitialSupport = false;
  ads->Database.Settings.NativeSupport = false;
  GameCenter::CurrentLevel = 20;
  level->levelAds.AdsAccess();
  EXPECT_TRUE(ads->VideoRewardingSupport);
  EXPECT_FALSE(ads->InterstitialSupport);
  EXPECT_FALSE(ads->NativeSupport);
  PastTheStartUp();
  EXPECT_FALSE(ChangeLevel(20));
}

TEST_F(InterstitialTest, WithTheMasterSwitchOffNothingIsRequested) {
  // True is the working state of this field despite its name: with false, neither level changes
  // nor a 40-second absence lead to a request.
  ads->Database.Settings.OfflineMode = false;
  PastTheStartUp();
  for (int at = 6; at <= 8; ++at) ChangeLevel(at);
  Background(40);
  EXPECT_TRUE(Calls(zones.calls(), "RequestInterstitial").empty());
}

}  // namespace
