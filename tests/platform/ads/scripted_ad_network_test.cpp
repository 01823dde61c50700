/*
 * Runs the two scripted ad networks, one addressed by zone and one by placement, under an engine
 * on a headless backend. Each test first queues answers with ScriptRequest, ScriptShow or
 * ScriptLoad, then makes the calls that use them up, then ticks the engine so that the callbacks
 * arrive. Those callbacks write to one shared list of events, which shows their order, while
 * calls() shows what the network was asked to do.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/doubles/scripted_ad_placement_network.h"
#include "platform/doubles/scripted_ad_zone_network.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_backend.h"

namespace platform {
namespace {

using Events = std::vector<std::string>;

class ScriptedAds : public testing::Test {
 protected:
  // Rounds to whole frames of 1/60 s: 0.1f gives 6 ticks and 1.1f gives 66. Plain truncation could
  // lose a frame where the float product falls just under a whole number.
  void Seconds(float s) {
    for (int i = std::lround(s * 60); i > 0; --i) engine.Tick(1.f / 60);
  }

  engine::HeadlessBackend backend;
  // Built from backend, so it has to stay declared below it: members are initialised in order of
  // declaration.
  engine::Engine engine{backend};
  Events events;
};

TEST_F(ScriptedAds, ZoneNetworkAnswersItsScriptInOrderAndLater) {
  ScriptedAdZoneNetwork net;
  // Answers go out in call order, whatever the kind of request: the rewarded video takes r1 with
  // its delay of 1 s, the first interstitial takes the failure, and the second finds the queue
  // empty.
  net.ScriptRequest(ScriptedAdLoad::Fill("r1", 1));
  net.ScriptRequest(ScriptedAdLoad::Fail("no fill"));
  net.ScriptShow(ScriptedAdShow::WatchedToEnd(2));
  net.ScriptShow(ScriptedAdShow::ClosedEarly());
  net.ScriptShow(ScriptedAdShow::Error("busy"));
  auto request = [this] {
    return AdRequestHandlers{[this](const std::string& id) { events.push_back("response " + id); },
                             [this](const std::string& error) { events.push_back("error " + error); }};
  };
  auto show = [this] {
    return AdShowHandlers{[this] { events.push_back("opened"); }, [this] { events.push_back("rewarded"); },
                          [this] { events.push_back("closed"); },
                          [this](const std::string& error) { events.push_back("show error " + error); }};
  };

  net.RequestRewardedVideo("zone-a", request());
  net.RequestInterstitial("zone-b", request());
  net.RequestInterstitial("zone-c", request());  // nothing scripted: never answered
  EXPECT_TRUE(events.empty());
  Seconds(0.5f);
  // The second request is answered first because its failure has no delay; r1 is due at 1 s, and
  // 1.5 s have passed by the next check.
  EXPECT_EQ(events, Events{"error no fill"});
  Seconds(1);
  EXPECT_EQ(events, (Events{"error no fill", "response r1"}));

  events.clear();
  net.ShowRewardedVideo("r1", show());
  Seconds(1);
  EXPECT_EQ(events, Events{"opened"});
  // Together with the second before it this makes 2.1 s, just past the 2 s given to WatchedToEnd.
  // The reward has to come before the close.
  Seconds(1.1f);
  EXPECT_EQ(events, (Events{"opened", "rewarded", "closed"}));
  events.clear();
  // Neither r2 nor r3 came from a fill: a showing takes the next scripted answer without checking
  // the id.
  net.ShowRewardedVideo("r2", show());
  net.ShowInterstitial("r3", show());
  Seconds(0.1f);
  EXPECT_EQ(events, (Events{"opened", "closed", "show error busy"}));

  EXPECT_EQ(net.calls(), (Events{"RequestRewardedVideo zone-a", "RequestInterstitial zone-b",
                                 "RequestInterstitial zone-c", "ShowRewardedVideo r1", "ShowRewardedVideo r2",
                                 "ShowInterstitial r3"}));
}

TEST_F(ScriptedAds, ZoneNetworkNativeBannerOpensWithTheContentOfItsFill) {
  ScriptedAdZoneNetwork net;
  ScriptedAdLoad fill = ScriptedAdLoad::Fill("n1");
  fill.native.headline = "headline";
  net.ScriptRequest(fill);
  net.ScriptShow(ScriptedAdShow::WatchedToEnd());
  // With no handlers set the fill reaches nobody, yet its content and zone must be kept for the
  // showing of n1.
  net.RequestNativeBanner("native-zone", {});
  Seconds(0.1f);
  engine::GameObject& card = engine.scenes().persistent().CreateObject("Card");
  std::string opened;
  net.ShowNativeBanner("n1", card, {[&](const std::string& zone, const NativeAdContent& ad) {
                                      opened = zone + " " + ad.headline;
                                    },
                                    {}});
  Seconds(0.1f);
  EXPECT_EQ(opened, "native-zone headline");
  net.RegisterNativeElements("n1", {nullptr, &card, &card, nullptr, &card});
  // Elements are logged by object name, and a null one as "-".
  EXPECT_EQ(net.calls().back(), "RegisterNativeElements n1 picture=- icon=Card headline=Card body=- callToAction=Card");
}

TEST_F(ScriptedAds, PlacementNetworkLoadsShowsAndReloadsByItsScript) {
  ScriptedAdPlacementNetwork net;
  PlacementAdListener listener;
  listener.onError = [this](const std::string& p, const std::string& reason) { events.push_back("error " + p + " " + reason); };
  listener.onRewardedLoaded = [this](const std::string& p) { events.push_back("loaded " + p); };
  listener.onRewardedClosed = [this](const AdReward& r) {
    events.push_back("closed " + r.placementId + (r.rewarded ? " rewarded" : " not rewarded"));
  };
  net.AddListener(listener);
  net.ScriptLoad(ScriptedAdLoad::Fill());
  net.ScriptShow(ScriptedAdShow::ClosedEarly(1));
  net.PrepareRewarded("video-p");
  Seconds(0.1f);
  ASSERT_TRUE(net.IsLoaded("video-p"));
  net.Show("video-p");
  // The load is used up inside Show itself, before a tick runs.
  EXPECT_FALSE(net.IsLoaded("video-p"));
  Seconds(1.1f);
  // The reload after the showing had nothing scripted: the placement stays unloaded.
  net.Show("video-p");
  Seconds(0.1f);
  EXPECT_EQ(events, (Events{"loaded video-p", "closed video-p not rewarded", "error video-p not loaded"}));

  ScriptedAdLoad native = ScriptedAdLoad::Fill();
  native.native.callToAction = "install";
  // Queued this late on purpose: the reload after the showing above would have taken it.
  net.ScriptLoad(native);
  std::unique_ptr<PlacementNativeAd> ad = net.CreateNativeAd("native-p");
  ad->Load({[this] { events.push_back("native loaded"); }, {}});
  Seconds(0.1f);
  EXPECT_EQ(events.back(), "native loaded");
  EXPECT_EQ(ad->content().callToAction, "install");
  ad->RecordClick();
  // The refused second Show is logged too, but the network's own reload adds no entry.
  EXPECT_EQ(net.calls(), (Events{"AddListener", "PrepareRewarded video-p", "Show video-p", "Show video-p",
                                 "CreateNativeAd native-p", "NativeAd.Load native-p",
                                 "NativeAd.RecordClick native-p"}));
}

}  // namespace
}  // namespace platform
