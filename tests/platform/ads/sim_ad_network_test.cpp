/*
 * Runs the simulated ad networks, one working with zones and response ids and one with named
 * placements, and compares their callbacks with exact lists of strings. The handlers made by
 * Request, Show and Listener append to the shared events list, while Seconds and Frames move time
 * on so that pending answers arrive. A zone ad is requested first and then shown by the id it was
 * answered with; a placement is prepared and then shown by its own name. Clearing events between
 * two phases ties the next expected list to the later phase alone.
 */
#include <memory>

#include "platform/engine/time.h"
#include "platform/sim/sim_ad_native_ad.h"
#include "sim_ads_fixture.h"

namespace platform::test {
namespace {

TEST_F(SimAds, RequestsAnswerOnlyAfterTheDelayOfTheirZone) {
  const struct {
    const char* zone;
    float delay;
    const char* answer;
  } cases[] = {{"any-zone", 0.5f, "response sim-1"},
               {"fail-zone", 0.25f, "error network error"},
               {"empty-zone", 1, "error no fill"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    events.clear();
    zones.RequestRewardedVideo(c.zone, Request());
    EXPECT_TRUE(events.empty()) << "answered inside the call";
    // Looks on both sides of the due time: with a delay of 0.5 there must be nothing after 0.45
    // seconds and the answer after 0.55.
    Seconds(c.delay - 0.05f);
    EXPECT_TRUE(events.empty()) << "answered early";
    Seconds(0.1f);
    EXPECT_EQ(events, Events{c.answer});
  }
}

TEST_F(SimAds, ANetworkWithoutAKeyAnswersItsStartAndEveryRequestWithAnError) {
  SimAdZoneNetwork keyless{settings, player};
  keyless.Initialize("", {[this](const std::string& name) { events.push_back("started " + name); },
                          [this](const std::string& error) { events.push_back("start error " + error); }});
  keyless.RequestInterstitial("page-zone", Request());
  zones.Initialize("sim-key", {[this](const std::string& name) { events.push_back("started " + name); }, {}});
  // Three calls on two networks are pending here and none has answered inside its call. The next
  // frame delivers all three in the order they were made.
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(events, (Events{"start error no application key", "error not initialised", "started SimAdNetwork"}));
}

TEST_F(SimAds, VideoWatchedToItsEndRewardsAndClosesWhenThePlayerLeaves) {
  const std::string id = FilledResponse();
  engine::Time::timeScale = 0;  // the game pauses under the ad; the video runs on real time
  zones.ShowRewardedVideo(id, Show());
  EXPECT_TRUE(events.empty());
  Frames(1);
  EXPECT_EQ(events, Events{"opened"});
  EXPECT_TRUE(OverlayShown());
  // The reward is bracketed in the same way: nothing after about 4.9 seconds of the video, the
  // reward once about 5.1 have passed.
  Seconds(4.9f);
  EXPECT_EQ(events, Events{"opened"});
  Seconds(0.2f);
  EXPECT_EQ(events, (Events{"opened", "rewarded"}));
  Seconds(3);
  EXPECT_TRUE(OverlayShown()) << "the end of the video does not close the ad by itself";
  PressAdClose();
  EXPECT_EQ(events, (Events{"opened", "rewarded", "closed"}));
  EXPECT_FALSE(OverlayShown());
  // The time scale is shared by the whole program, so it is set back for whatever runs next.
  engine::Time::timeScale = 1;
}

TEST_F(SimAds, ClosingAVideoEarlyClosesItWithoutReward) {
  zones.ShowRewardedVideo(FilledResponse(), Show());
  Seconds(2);
  PressAdClose();
  // Runs on to 7 seconds in all, past the point where the video would have ended, so that a late
  // reward would show up in the list.
  Seconds(5);
  EXPECT_EQ(events, (Events{"opened", "closed"}));
  EXPECT_FALSE(OverlayShown());
}

TEST_F(SimAds, InterstitialCanBeClosedAtOnceAndHasNoCountdown) {
  zones.ShowInterstitial(FilledResponse(false), Show());
  Frames(1);
  EXPECT_FALSE(engine.scenes().persistent().FindByName("Countdown"));
  PressAdClose();
  EXPECT_EQ(events, (Events{"opened", "closed"}));
}

TEST_F(SimAds, ShowingWhatCannotBeShownReportsAShowError) {
  const std::string video = FilledResponse();
  const std::string page = FilledResponse(false);
  const std::string spare = FilledResponse();

  // Four showings are asked for before a frame runs, and that frame answers them in call order: an
  // id that is not known, an id of the wrong kind, the video that opens, and a spare that is
  // refused because the video has the screen.
  zones.ShowRewardedVideo("sim-99", Show());
  zones.ShowRewardedVideo(page, Show());  // an interstitial's id
  zones.ShowRewardedVideo(video, Show());
  zones.ShowRewardedVideo(spare, Show());  // while the first is on screen
  Frames(1);
  PressAdClose();
  zones.ShowRewardedVideo(video, Show());  // used already
  Frames(1);
  EXPECT_EQ(events, (Events{"show error no rewarded video with response id 'sim-99'",
                            "show error no rewarded video with response id '" + page + "'",
                            "opened", "show error another ad is on screen", "closed",
                            "show error no rewarded video with response id '" + video + "'"}));
  // A refused showing does not use up its response.
  zones.ShowRewardedVideo(spare, Show());
  Frames(1);
  EXPECT_EQ(events.back(), "opened");
}

TEST_F(SimAds, PlacementVideoReportsItsRewardFlagOnCloseAndLoadsAgain) {
  const struct {
    float watchSeconds;
    const char* closed;
  } cases[] = {{5.1f, "rewarded closed video-p rewarded"}, {2, "rewarded closed video-p not rewarded"}};
  placements.PrepareRewarded("video-p");
  EXPECT_FALSE(placements.IsLoaded("video-p"));
  Seconds(0.55f);
  EXPECT_EQ(events, Events{"rewarded loaded video-p"});
  // PrepareRewarded is called just once. The second pass shows the ad that the placement loaded by
  // itself after the first close.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closed);
    events.clear();
    ASSERT_TRUE(placements.IsLoaded("video-p"));
    placements.Show("video-p");
    // Showing takes the loaded ad at once, so one load serves one showing.
    EXPECT_FALSE(placements.IsLoaded("video-p"));
    Seconds(c.watchSeconds);
    // Unlike the zone network, a placement reports neither the opening nor the reward while the
    // video runs. The flag sent with the close tells 5.1 seconds of watching from 2.
    EXPECT_TRUE(events.empty());
    PressAdClose();
    EXPECT_EQ(events, Events{c.closed});
    Seconds(0.55f);
    EXPECT_EQ(events, (Events{c.closed, "rewarded loaded video-p"}));
  }
}

TEST_F(SimAds, APlacementReloadsAfterItsShowingByItsReloadRule) {
  // A copy, so the failing reload rule stays out of the settings that the fixture holds.
  SimAdSettings failing = settings;
  // With a delay of 0 the failed reload is already in the list when PressAdClose returns, so no
  // wait follows the close below.
  failing.reloadRules["video-r"] = {SimAdSettings::Result::Fail, 0};
  SimAdPlacementNetwork network{failing, player};
  network.Configure("sim-key");
  network.AddListener(Listener());
  network.PrepareRewarded("video-r");
  Seconds(0.55f);
  ASSERT_TRUE(network.IsLoaded("video-r")) << "the first load goes by the placement's own rule";
  events.clear();
  network.Show("video-r");
  Seconds(5.1f);
  PressAdClose();
  EXPECT_EQ(events, (Events{"rewarded closed video-r rewarded", "error video-r network error"}));
  EXPECT_FALSE(network.IsLoaded("video-r"));
}

TEST_F(SimAds, PlacementInterstitialAndItsErrors) {
  SimAdPlacementNetwork unconfigured{settings, player};
  unconfigured.AddListener(Listener());
  unconfigured.PrepareInterstitial("page-p");
  placements.Show("page-p");  // not prepared yet
  placements.PrepareInterstitial("fail-zone");
  placements.PrepareInterstitial("page-p");
  Seconds(0.55f);
  // The order follows the time at which each answer is due: the two refusals need no load,
  // fail-zone fails after 0.25 seconds and page-p fills after about 0.5, all within the 0.55
  // waited.
  EXPECT_EQ(events, (Events{"error page-p not configured", "error page-p not loaded", "error fail-zone network error",
                            "interstitial loaded page-p"}));
  events.clear();
  placements.Show("page-p");
  PressAdClose();
  EXPECT_EQ(events, Events{"interstitial closed page-p"});
}

TEST_F(SimAds, NativeAdsOfBothNetworksCarryTheirTexts) {
  std::unique_ptr<PlacementNativeAd> native = placements.CreateNativeAd("native-p");
  native->Load({[this] { events.push_back("native loaded"); }, {}});
  std::unique_ptr<PlacementNativeAd> dropped = placements.CreateNativeAd("native-p");
  dropped->Load({[this] { events.push_back("dropped loaded"); }, {}});
  dropped.reset();  // a card that went away before its ad came
  std::string id;
  zones.RequestNativeBanner("native-zone", {[&id](const std::string& r) { id = r; }, {}});
  Seconds(0.55f);
  // The wait is long enough for both placement ads, so the absence of "dropped loaded" shows that
  // a destroyed ad no longer calls back.
  EXPECT_EQ(events, Events{"native loaded"});
  EXPECT_EQ(native->content().advertiser, settings.ad.advertiser);
  EXPECT_EQ(native->content().headline, settings.ad.headline);
  EXPECT_EQ(native->content().description, settings.ad.description);
  EXPECT_EQ(native->content().callToAction, settings.ad.callToAction);
  EXPECT_FALSE(native->content().mainImage.empty());
  native->RecordClick();
  // The click count is read from the simulated class. The cast to a reference throws if the
  // network made another type, which fails the test.
  EXPECT_EQ(dynamic_cast<SimAdNativeAd&>(*native).clicks(), 1);

  engine::GameObject& host = engine.scenes().active()->CreateObject("NativeCard");
  // The callback writes to these two by reference on a later frame, so they have to outlive the
  // call to ShowNativeBanner.
  NativeAdContent shown;
  std::string shownZone;
  zones.ShowNativeBanner(id, host, {[&](const std::string& zone, const NativeAdContent& ad) {
                                      shownZone = zone;
                                      shown = ad;
                                    },
                                    {}});
  EXPECT_TRUE(shownZone.empty());
  Frames(1);
  EXPECT_EQ(shownZone, "native-zone");
  EXPECT_EQ(shown.headline, settings.ad.headline);
  EXPECT_EQ(shown.callToAction, settings.ad.callToAction);
  EXPECT_FALSE(shown.icon.empty());
  EXPECT_FALSE(OverlayShown()) << "a native banner lives on the game's own card";

  zones.ReportNativeClick(id);
  // No ad was given this id, so the second report is ignored and the count stays at 1.
  zones.ReportNativeClick("sim-99");
  EXPECT_EQ(zones.nativeClicks(), 1);
}

}  // namespace
}  // namespace platform::test
