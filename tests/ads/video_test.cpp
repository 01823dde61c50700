/*
 * Checks the rewarded-video flow of the ads controller against two scripted networks, `zones` (the
 * first) and `placements` (the second). Answers are queued with ScriptRequest, ScriptLoad and
 * ScriptShow before the step that uses them, since a request or showing with nothing queued hangs.
 * VideoAdReward then returns a task that finishes only as simulated frames run, or when
 * VideoDialog answers the question it raised. Results are read from the recorded network calls,
 * the dialogs, the busy overlay's history and the stored play counts. Play limits are tested
 * directly on the Video object by moving the clock.
 */
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_dates.h"
#include "ads_fixture.h"
#include "framework/panel_turns.h"

namespace {

using platform::ScriptedAdLoad;
using platform::ScriptedAdShow;
using Lines = std::vector<std::string>;

class VideoTest : public AdsFixture {
 protected:
  // Both placements loaded, and a record that moves rewarded videos to the second network.
  void StartWithVideosOnTheSecondNetwork() {
    placements.ScriptLoad(ScriptedAdLoad::Fill());  // the rewarded placement
    placements.ScriptLoad(ScriptedAdLoad::Fill());  // the interstitial placement
    Start();
    ::AdsSupport second;
    // Interstitials and native ads are claimed for the first network; the rewarding flag keeps its
    // default, and that is what moves videos to the second.
    second.PrimaryInterstitialAd = second.PrimaryNativeAd = true;
    ads->SetAdsManager(second);
    Seconds(1);
  }
};

TEST_F(VideoTest, TheStartUpRunsOnceStartsEachKeyedNetworkAndPreloadsAVideoForTheMarket) {
  // Queued before Start, because the preload is requested during start-up and would otherwise
  // hang.
  zones.ScriptRequest(ScriptedAdLoad::Fill("preloaded"));
  Start();
  ::AdsSupport later;
  later.PrimaryRewardingAd = false;
  // A second record arrives after start-up, so the single Initialize, Configure and request lines
  // below also show that a new record repeats none of them.
  ads->SetAdsManager(later);
  Seconds(1);
  EXPECT_EQ(Calls(zones.calls(), "Initialize"), Lines{"Initialize zone-key"}) << "initialised once";
  EXPECT_EQ(Calls(placements.calls(), "Configure"), Lines{"Configure placement-key"});
  EXPECT_EQ(Calls(zones.calls(), "RequestRewardedVideo"), Lines{"RequestRewardedVideo zone-video-bazaar"});
  EXPECT_FALSE(ads->AdsSupport.PrimaryRewardingAd) << "the later record replaces the first";
  EXPECT_EQ(ads->VideoAd->ResponseId(), "preloaded");
}

TEST_F(VideoTest, ANetworkWithoutAKeyStartsOnlyWhenARecordMovesAKindToIt) {
  // The second network has a video zone and a page zone here but no key, so start-up alone gives
  // it no reason to run.
  settings.Set("ads", nlohmann::json::parse(R"({
    "Secondary": {"VideoZones": [{"Zone": "placement-video", "Market": 0}], "InterstitialPageZone": "placement-page"},
    "Settings": {"VideoRewardingSupport": true, "OfflineMode": true}})"));
  Start();
  Seconds(1);
  EXPECT_TRUE(placements.calls().empty());
  ::AdsSupport second;
  second.PrimaryInterstitialAd = second.PrimaryNativeAd = true;
  ads->SetAdsManager(second);
  Seconds(1);
  // The filter "Prepare" picks up both kinds of load, so this also fixes their order: rewarded
  // first, then interstitial.
  EXPECT_EQ(Calls(placements.calls(), "Prepare"),
            (Lines{"PrepareRewarded placement-video", "PrepareInterstitial placement-page"}));
}

TEST_F(VideoTest, WithTheMasterSwitchOffNoVideoIsOfferedOrRequested) {
  // OfflineMode is the master switch, and false is its off position; VideoRewardingSupport stays
  // true so that it cannot be the cause of the refusal.
  settings.Set("ads", nlohmann::json::parse(R"({"Settings": {"VideoRewardingSupport": true, "OfflineMode": false}})"));
  Start();
  GameCenter::CurrentLevel = 5;
  GameCenter::unlockedFeature = [] { return true; };
  EXPECT_FALSE(GameCenter::VideoFullAccess());
  const engine::Task<bool> task = ads->VideoAdReward();
  // No frame has run since the call, so the refusal must come before the task first waits.
  EXPECT_TRUE(task.isCompleted()) << "answered at once";
  EXPECT_FALSE(task.result());
  EXPECT_TRUE(Calls(zones.calls(), "Show").empty());
  EXPECT_TRUE(dialogs.empty());
  // The hook is static and would leak into later tests. Only EXPECT checks come before it, so this
  // line is reached even when one of them fails.
  GameCenter::unlockedFeature = nullptr;
}

// The scripted network draws nothing on the canvas: the video on show holds the screen all the same.
TEST_F(VideoTest, WhileAVideoShowsNoPanelOpensByItself) {
  zones.ScriptRequest(ScriptedAdLoad::Fill("preloaded"));
  Start();
  Seconds(1);
  zones.ScriptShow(ScriptedAdShow::WatchedToEnd(2));
  const engine::Task<bool> video = ads->VideoAdReward();
  // One second into a two-second video, so the checks below fall in the middle of the showing.
  Seconds(1);
  EXPECT_TRUE(PanelTurns::ScreenHeld());
  EXPECT_FALSE(PanelTurns::MayOpen(PanelTurns::Kind::DailyBonus));
  EXPECT_EQ(Await(video), true);
  EXPECT_FALSE(PanelTurns::ScreenHeld()) << "the video is over";
}

TEST_F(VideoTest, TheFirstVideoShowsThePreloadAndTheNextShowsTheAnswerToItsRequest) {
  zones.ScriptRequest(ScriptedAdLoad::Fill("first", 0.5f));
  Start();
  Seconds(1);
  // Answers the request made during the first showing. That showing plays the preload "first", so
  // "second" is kept for the next call, and "third" is requested in turn but not shown.
  zones.ScriptRequest(ScriptedAdLoad::Fill("second", 0.5f));
  zones.ScriptShow(ScriptedAdShow::WatchedToEnd(1));
  EXPECT_EQ(Await(ads->VideoAdReward()), true);
  zones.ScriptRequest(ScriptedAdLoad::Fill("third", 0.5f));
  zones.ScriptShow(ScriptedAdShow::WatchedToEnd(1));
  EXPECT_EQ(Await(ads->VideoAdReward()), true);
  EXPECT_EQ(Calls(zones.calls(), "ShowRewardedVideo"), (Lines{"ShowRewardedVideo first", "ShowRewardedVideo second"}));
  EXPECT_TRUE(dialogs.empty());
  // Each showing raises the busy overlay and lowers it again, giving one true, false pair per
  // video.
  EXPECT_EQ(busy, (std::vector<bool>{true, false, true, false}));
}

struct RetryCase {
  const char* name;
  ScriptedAdShow firstShow;
  int answer;             // the player's answer to the dialog: 1 its button, 0 closed
  const char* dialog;     // title | button
  // The answer expected from the task once the dialog has been answered.
  bool watched;
  // How many showings the network should see in total, the replay included.
  int shows;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class VideoRetry : public AdsFixture, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(VideoRetry, AVideoNotWatchedToItsEndAsksToPlayAgain) {
  const RetryCase& c = GetParam();
  zones.ScriptRequest(ScriptedAdLoad::Fill("preloaded"));
  Start();
  Seconds(1);
  zones.ScriptRequest(ScriptedAdLoad::Fill("next", 2));
  zones.ScriptShow(c.firstShow);
  // Serves the replay's own request. When the player closes the question, this load and the show
  // queued after it stay unused.
  zones.ScriptRequest(ScriptedAdLoad::Fill("after", 2));
  zones.ScriptShow(ScriptedAdShow::WatchedToEnd(1));
  const engine::Task<bool> task = ads->VideoAdReward();
  // Stops at the first dialog; the 600-frame bound makes a missing dialog fail the assertion below
  // instead of looping forever.
  for (int i = 0; i < 600 && dialogs.empty(); ++i) Frames(1);
  ASSERT_EQ(dialogs, Lines{c.dialog});
  EXPECT_EQ(busy.back(), false) << "the busy overlay is hidden while the question is up";
  // The answer resumes the same task, so its result covers both the broken showing and any replay.
  ads->VideoDialog(c.answer);
  EXPECT_EQ(Await(task), c.watched);
  EXPECT_EQ(Calls(zones.calls(), "ShowRewardedVideo").size(), static_cast<std::size_t>(c.shows));
}

INSTANTIATE_TEST_SUITE_P(
    Video, VideoRetry,
    ::testing::Values(RetryCase{"ClosedEarlyThenPlayedAgain", ScriptedAdShow::ClosedEarly(1), 1,
                                "خطای ویدئو | پخش دوباره", true, 2},
                      RetryCase{"ClosedEarlyThenTheQuestionClosed", ScriptedAdShow::ClosedEarly(1), 0,
                                "خطای ویدئو | پخش دوباره", false, 1},
                      RetryCase{"AShowErrorAsksTheSame", ScriptedAdShow::Error("broken"), 1,
                                "خطای ویدئو | پخش دوباره", true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VideoTest, NoAdAsksToLookAgainAndItsButtonRetriesTheWholeShowing) {
  Start();  // nothing preloaded: the preload hangs
  Seconds(1);
  zones.ScriptRequest(ScriptedAdLoad::Fail("no fill"));
  const engine::Task<bool> task = ads->VideoAdReward();
  for (int i = 0; i < 600 && dialogs.empty(); ++i) Frames(1);
  ASSERT_EQ(dialogs, Lines{"خطای ویدئو | بررسی دوباره"});
  // Queued before the button is pressed, since the retry makes a new request as well as a new
  // showing.
  zones.ScriptRequest(ScriptedAdLoad::Fill("found", 0.5f));
  zones.ScriptShow(ScriptedAdShow::WatchedToEnd(1));
  ads->VideoDialog(1);
  EXPECT_EQ(Await(task), true);
  EXPECT_EQ(Calls(zones.calls(), "ShowRewardedVideo"), Lines{"ShowRewardedVideo found"});
}

TEST_F(VideoTest, WithoutANetworkThePlayerIsToldNothingAndNoAdIsAskedFor) {
  zones.ScriptRequest(ScriptedAdLoad::Fill("preloaded"));
  Start();
  Seconds(1);
  // Cut only after the preload has arrived, so an ad is at hand and the missing connection is what
  // refuses it. The player gets one printed line about the internet and no dialog.
  device.reachable = false;
  EXPECT_EQ(Await(ads->VideoAdReward()), false);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_NE(printed[0].find("اینترنت"), std::string::npos) << printed[0];
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(Calls(zones.calls(), "ShowRewardedVideo").empty());
}

TEST_F(VideoTest, AnActiveLimitRefusesAfterItsPlaysUntilTheDayEnds) {
  Start();
  VideoLimit limit;
  limit.SetAuto();
  ads->VideoAd->VideoAdLimit = limit;
  Video& video = *ads->VideoAd;
  for (int play = 0; play < 10; ++play) {
    ASSERT_TRUE(video.Status()) << "play " << play;
    // Status only tests the limit; SetLimit counts the play. Ten rounds use up the day's
    // allowance, and the eleventh test is refused.
    video.SetLimit();
  }
  EXPECT_FALSE(video.Status());
  EXPECT_EQ(store.GetInt("NumberOfVideoPlaysPerDay1", -1), 10);
  // The limit day ends 24 hours after its first test, not at midnight.
  clock.Set(kStart + ad_dates::kDay - 60);
  EXPECT_FALSE(video.Status());
  // One minute past the 24-hour mark, against one minute before it above. Status itself starts the
  // new day and writes the count back to 0.
  clock.Set(kStart + ad_dates::kDay + 60);
  EXPECT_TRUE(video.Status());
  EXPECT_EQ(store.GetInt("NumberOfVideoPlaysPerDay1", -1), 0);
}

TEST_F(VideoTest, PausesBetweenPlaysAndAClockMovedBackClearTheLimit) {
  Start();
  Video& video = *ads->VideoAd;
  // The last three numbers drive this test: the long pause comes after 2 plays and lasts 600
  // seconds, and the short pause lasts 60.
  video.VideoAdLimit = {1, true, 10, 2, 600, 60};
  ASSERT_TRUE(video.Status()) << "the first test of the day starts it";
  video.SetLimit();
  EXPECT_EQ(video.GetTimer(), 60);
  EXPECT_FALSE(video.Status()) << "in the short pause";
  // One second past the short pause that began with the play at kStart.
  clock.Set(kStart + 61);
  EXPECT_TRUE(video.Status());
  video.SetLimit();
  EXPECT_EQ(video.GetLongTimer(), 600) << "the second play starts the long pause";
  EXPECT_FALSE(video.Status());

  // A limit day stored 40 hours ahead means the clock was moved back: a new controller clears it.
  store.SetString("LimitNextDay", ad_dates::DateTimeText(static_cast<std::int64_t>(kStart) + 40 * 3600));
  // Creating the controller is what checks the stored day. A limit day ends at most 24 hours
  // ahead, so one 40 hours away cannot come from a clock that only moved forward.
  const std::shared_ptr<Video> fresh = Video::Create(*ads);
  EXPECT_FALSE(store.HasKey("NumberOfVideoPlaysPerDay1"));
  EXPECT_FALSE(store.HasKey("LongPauseBetweenAds1"));
  // Gives the new controller the same limit, so that a pass means the old plays and pauses are
  // gone, not that no limit applies.
  fresh->VideoAdLimit = video.VideoAdLimit;
  EXPECT_TRUE(fresh->Status());
}

TEST_F(VideoTest, ARecordThatMovesVideosToTheSecondNetworkPlaysItsPlacement) {
  StartWithVideosOnTheSecondNetwork();
  ASSERT_TRUE(ads->SecondaryVideoReady());

  placements.ScriptShow(ScriptedAdShow::WatchedToEnd(1));
  placements.ScriptLoad(ScriptedAdLoad::Fill());  // the reload after the showing
  EXPECT_EQ(Await(ads->VideoAdReward()), true);
  EXPECT_EQ(Calls(placements.calls(), "Show"), Lines{"Show placement-video"});
  EXPECT_TRUE(Calls(zones.calls(), "ShowRewardedVideo").empty());
}

TEST_F(VideoTest, ASecondPressWhileAVideoPlaysIsRefusedAndPaysNothing) {
  zones.ScriptRequest(ScriptedAdLoad::Fill("preloaded"));
  Start();
  Seconds(1);
  zones.ScriptShow(ScriptedAdShow::WatchedToEnd(2));
  const engine::Task<bool> first = ads->VideoAdReward();
  // Two frames let the first showing begin; its video runs two seconds, so the second press lands
  // while it plays.
  Frames(2);
  const engine::Task<bool> second = ads->VideoAdReward();
  EXPECT_EQ(Await(second), false);
  EXPECT_EQ(Await(first), true);
  EXPECT_EQ(Calls(zones.calls(), "ShowRewardedVideo").size(), 1u);
}

TEST_F(VideoTest, AShowingThatNeverEndsCountsAsNotWatched) {
  zones.ScriptRequest(ScriptedAdLoad::Fill("preloaded"));
  Start();
  Seconds(1);
  // Nothing scripted for the showing: the network never reports its end.
  const engine::Task<bool> hung = ads->VideoAdReward();
  // A bound of 18,000 frames, far longer than in the other tests, because the dialog appears only
  // after the showing's own time limit has run out.
  for (int i = 0; i < 60 * 300 && dialogs.empty(); ++i) Frames(1);
  ASSERT_EQ(dialogs, Lines{"خطای ویدئو | پخش دوباره"}) << "given up, then asked to play again";
  EXPECT_EQ(busy.back(), false);
  ads->VideoDialog(0);
  EXPECT_EQ(Await(hung), false);
}

TEST_F(VideoTest, ASecondNetworkShowErrorEndsTheShowingAtOnce) {
  StartWithVideosOnTheSecondNetwork();
  placements.ScriptShow(ScriptedAdShow::Error("broken"));
  const engine::Task<bool> task = ads->VideoAdReward();
  // A short fixed run: the dialog has to come from the reported error, not from the long wait for
  // a showing that hangs.
  Seconds(2);
  ASSERT_EQ(dialogs, Lines{"خطای ویدئو | پخش دوباره"}) << "the error reached the showing";
  ads->VideoDialog(0);
  EXPECT_EQ(Await(task), false);
}

TEST_F(VideoTest, BackOnTheFirstNetworkAVideoShowsThatNetworksOwnAd) {
  zones.ScriptRequest(ScriptedAdLoad::Fill("preloaded"));
  StartWithVideosOnTheSecondNetwork();
  placements.ScriptShow(ScriptedAdShow::WatchedToEnd(1));
  placements.ScriptLoad(ScriptedAdLoad::Fill());
  ASSERT_EQ(Await(ads->VideoAdReward()), true);

  ads->SetFastAdsManager();
  // Answers the request made during this showing. The ad shown is still "preloaded", held since
  // start-up while videos played on the second network.
  zones.ScriptRequest(ScriptedAdLoad::Fill("next", 0.5f));
  zones.ScriptShow(ScriptedAdShow::WatchedToEnd(1));
  EXPECT_EQ(Await(ads->VideoAdReward()), true);
  EXPECT_EQ(Calls(zones.calls(), "ShowRewardedVideo"), Lines{"ShowRewardedVideo preloaded"})
      << "never the second network's placement";
  EXPECT_TRUE(dialogs.empty());
}

// A video watched to its end answers true once and is counted once; a reward that comes after the
// showing was given up pays nothing and is not counted.
struct RewardCase {
  const char* name;
  bool secondNetwork;
  ScriptedAdShow show;
  std::optional<ScriptedAdLoad> reload;  // the second network's load after the showing
  bool watched;
  // Expected plays in the store at the end, which catches a reward counted twice as well as one
  // counted too late.
  int counted;
};

void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

// Built on VideoTest rather than AdsFixture to reuse its start on the second network.
class VideoReward : public VideoTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(VideoReward, AWatchedVideoPaysAndCountsOnce) {
  const RewardCase& c = GetParam();
  zones.ScriptRequest(ScriptedAdLoad::Fill("preloaded"));
  if (c.secondNetwork) {
    StartWithVideosOnTheSecondNetwork();
    placements.ScriptShow(c.show);
  } else {
    Start();
    zones.ScriptShow(c.show);
  }
  Seconds(1);
  // Queued after the start-up loads have taken theirs, so this answer goes to the reload that
  // follows the showing.
  if (c.reload) placements.ScriptLoad(*c.reload);
  VideoLimit limit;
  limit.SetAuto();
  const engine::Task<bool> task = ads->VideoAdReward(limit);
  // The longest wait for an ad plus the longest showing, with 30 seconds to spare, so even a
  // showing that is given up finishes inside the loop.
  const float longest = Video::REQUEST_TRY_TIME + Video::kShowingLimitSeconds + 30;
  for (int i = 0; i * kFrame < longest && !task.isCompleted(); ++i) {
    Frames(1);
    if (!dialogs.empty()) ads->VideoDialog(0);  // the player closes the question
  }
  ASSERT_TRUE(task.isCompleted());
  EXPECT_EQ(task.result(), c.watched);
  // Runs on after the answer so that a late or repeated reward has time to reach the count checked
  // next.
  Seconds(30);  // whatever the network still reports
  EXPECT_EQ(store.GetInt("NumberOfVideoPlaysPerDay1", 0), c.counted);
}

// The last case's video ends 10 seconds after both time limits added together, so the showing is
// given up before its reward: the answer is false and the count stays 0.
INSTANTIATE_TEST_SUITE_P(
    Video, VideoReward,
    ::testing::Values(
        RewardCase{"SecondNetworkWatched", true, ScriptedAdShow::WatchedToEnd(1), ScriptedAdLoad::Fill(), true, 1},
        RewardCase{"SecondNetworkReloadFailsInTheFrameOfTheClose", true, ScriptedAdShow::WatchedToEnd(1),
                   ScriptedAdLoad::Fail("no fill"), true, 1},
        RewardCase{"FirstNetworkWatched", false, ScriptedAdShow::WatchedToEnd(1), std::nullopt, true, 1},
        RewardCase{"FirstNetworkRewardAfterTheShowingWasGivenUp", false,
                   ScriptedAdShow::WatchedToEnd(Video::REQUEST_TRY_TIME + Video::kShowingLimitSeconds + 10),
                   std::nullopt, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
