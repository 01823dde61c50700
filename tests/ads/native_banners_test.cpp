/*
 * Follows a native ad card from its request to its click, with the ad coming from the first
 * network, the second network or the built-in list of games. A card starts by itself when built,
 * so answers, switches and reachability must be set before Card is called. After some simulated
 * time the tests read the card's labels and the calls or links the fakes recorded. The ad manager
 * is shared with the card, and its offline list holds one usable game, which keeps the offline
 * choice predictable.
 */
#include <string>
#include <vector>

#include "engagement/app.h"
#include "ads/native_banners.h"
#include "ads_fixture.h"
#include "app/ads/native_card_view.h"
#include "framework/ui_factory.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"

namespace {

using platform::ScriptedAdLoad;
using platform::ScriptedAdShow;
using Lines = std::vector<std::string>;

// A menu-like screen with one card that starts by itself, on the ad manager with native ads on.
class NativeBannersTest : public AdsFixture {
 protected:
  void SetUp() override {
    Start();
    ads->NativeSupport = true;
    GamesList pelko;
    pelko.Name = "pelko";
    pelko.Title = {"پلکو"};
    pelko.Description = {"پله به پله بالا برو"};
    pelko.Buttons = {"نصب"};
    pelko.PackageName = "com.nodo3.pelko";
    // A copy that differs in title and package. Its package is the device's own, which marks it as
    // the running game.
    GamesList self = pelko;
    self.Title = {"نیسو"};
    self.PackageName = device.packageName;
    ads->OfflineDatabase.Games = {self, pelko};
    // Setup builds the list of games on offer from Games, so it has to follow the assignment.
    ads->OfflineDatabase.Setup();
  }

  // Each call builds another canvas and card, so a test that calls it twice has two cards in the
  // same scene.
  NativeBanners& Card(bool runStartup = true) {
    engine::GameObject& canvas = UiFactory::Canvas(*engine.scenes().active());
    return NativeCardView::Build(canvas, {0, 520}, {"Test", "zone-native", "placement-native"},
                                 {.StandardAd = false, .RunStartup = runStartup, .OfflineSupport = true});
  }

  static platform::NativeAdContent Ad(const std::string& headline) {
    platform::NativeAdContent ad;
    ad.headline = headline;
    ad.description = "متن";
    ad.callToAction = "ببین";
    // Two by two pixels need four colour values.
    ad.icon = {2, 2, std::vector<std::uint32_t>(4, 0xFF00FF00)};
    return ad;
  }

  static ScriptedAdLoad Filled(const std::string& id, const std::string& headline) {
    // The answer comes 0.2 seconds after the request, so a card is still empty when Card returns,
    // and the tests wait a second before looking.
    ScriptedAdLoad load = ScriptedAdLoad::Fill(id, 0.2f);
    load.native = Ad(headline);
    return load;
  }
};

TEST_F(NativeBannersTest, AFilledCardShowsTheAdAndRefreshesAfterItsTime) {
  // Answers are used in the order they are scripted: n1 serves the first request and n2 the
  // refresh.
  zones.ScriptRequest(Filled("n1", "اول"));
  zones.ScriptShow(ScriptedAdShow::WatchedToEnd());
  zones.ScriptRequest(Filled("n2", "دوم"));
  zones.ScriptShow(ScriptedAdShow::WatchedToEnd());
  NativeBanners& card = Card();
  Seconds(1);
  ASSERT_TRUE(card.IsReady);
  EXPECT_TRUE(card.Native.Root->activeSelf());
  EXPECT_EQ(card.Native.Title->text(), "اول");
  EXPECT_EQ(card.Native.CallToActionText->text(), "ببین");
  EXPECT_NE(card.Native.SmallIcon->sprite, nullptr);
  EXPECT_EQ(Calls(zones.calls(), "RegisterNativeElements").size(), 1u);

  Seconds(static_cast<float>(ads->Database.Primary.NativeRequestTime) + 1);
  EXPECT_EQ(Calls(zones.calls(), "RequestNativeBanner").size(), 2u);
  EXPECT_EQ(card.Native.Title->text(), "دوم");

  card.Click();
  // The click must name n2, the ad now on the card, and not the n1 it replaced.
  EXPECT_EQ(Calls(zones.calls(), "ReportNativeClick"), Lines{"ReportNativeClick n2"});
}

TEST_F(NativeBannersTest, AFailingZoneIsTriedThreeMoreTimesThenTheCardStaysHidden) {
  // Six failures are scripted but four requests expected, one try and three repeats. The count
  // therefore stops because the card gave up, not because the answers ran out.
  for (int i = 0; i < 6; ++i) zones.ScriptRequest(ScriptedAdLoad::Fail("no fill"));
  NativeBanners& card = Card();
  Seconds(5);
  EXPECT_EQ(Calls(zones.calls(), "RequestNativeBanner").size(), 4u);
  EXPECT_FALSE(card.Native.Root->activeSelf());
}

TEST_F(NativeBannersTest, BelowItsLevelOrWithTheMasterSwitchOffNothingIsAskedFor) {
  for (const bool master : {true, false}) {  // native ads off at this level, then every ad off
    // The first pass has NativeSupport off and OfflineMode on, the second the reverse, so each
    // switch is shown to be enough by itself.
    ads->NativeSupport = !master;
    ads->Database.Settings.OfflineMode = master;
    NativeBanners& card = Card();
    Seconds(1);
    EXPECT_FALSE(card.Native.Root->activeSelf());
  }
  EXPECT_TRUE(Calls(zones.calls(), "RequestNativeBanner").empty());
}

TEST_F(NativeBannersTest, OfflineTheCardShowsOneOfTheMakersOtherGamesAndATapOpensItsPage) {
  // Must come before the card is built, since the card picks its source as it starts.
  device.reachable = false;
  NativeBanners& card = Card();
  Seconds(1);
  ASSERT_TRUE(card.Native.Root->activeSelf());
  EXPECT_EQ(card.Native.Title->text(), "پلکو") << "never the running game itself";
  EXPECT_TRUE(Calls(zones.calls(), "RequestNativeBanner").empty());
  // Its game has no banner picture: the tap goes straight to the store page.
  card.Call();
  // The store page of the build's market: the desktop has no store app, so its web page.
  EXPECT_EQ(device.openedLinks, Lines{App::BazaarWebPage("com.nodo3.pelko")});
  EXPECT_FALSE(card.Native.BigBanner->activeSelf());
}

TEST_F(NativeBannersTest, ATapOpensTheLargeCardAndItsCloseFadesItOut) {
  zones.ScriptRequest(Filled("n1", "اول"));
  zones.ScriptShow(ScriptedAdShow::WatchedToEnd());
  NativeBanners& card = Card();
  Seconds(1);
  card.Call();
  Seconds(0.5f);
  EXPECT_TRUE(card.Native.BigBanner->activeSelf());
  card.Close();
  // Close starts a fade, and the large card goes inactive at the end of it, so the check has to
  // wait.
  Seconds(0.5f);
  EXPECT_FALSE(card.Native.BigBanner->activeSelf());
}

TEST_F(NativeBannersTest, TheSecondNetworkLoadsItsOwnAdForTheCard) {
  ::AdsSupport second;
  // Native ads are the kind left unset, so they move to the second network.
  second.PrimaryRewardingAd = second.PrimaryInterstitialAd = true;
  ads->SetAdsManager(second);
  // These two fills are for the placements that load once the record is applied. Without them the
  // first of those loads would take the ad meant for the card.
  placements.ScriptLoad(ScriptedAdLoad::Fill());  // the rewarded placement
  placements.ScriptLoad(ScriptedAdLoad::Fill());  // the interstitial placement
  Seconds(1);
  placements.ScriptLoad(Filled("", "از شبکه دوم"));
  NativeBanners& card = Card();
  Seconds(1);
  ASSERT_TRUE(card.IsReady);
  EXPECT_EQ(card.Native.Title->text(), "از شبکه دوم");
  EXPECT_EQ(card.ResponseID, "placement-native") << "no advertiser: the placement names it";
  card.Click();
  EXPECT_EQ(Calls(placements.calls(), "NativeAd.RecordClick"), Lines{"NativeAd.RecordClick placement-native"});
}

}  // namespace
