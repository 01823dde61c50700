// The desktop stand-in ad network on the headless engine: both networks on one player, the overlay
// in the persistent scene, and a game scene with a button below it. Every answer is written into
// `events` as a line of text, so a test compares what happened, in order.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/headless/headless_backend.h"
#include "platform/sim/sim_ad_overlay.h"
#include "platform/sim/sim_ad_placement_network.h"
#include "platform/sim/sim_ad_player.h"
#include "platform/sim/sim_ad_settings.h"
#include "platform/sim/sim_ad_zone_network.h"

namespace platform::test {

using Events = std::vector<std::string>;

// Ids without a rule here take the default one, a fill after half a second, so tests can use
// made-up zone names for the good case.
inline SimAdSettings TestSettings() {
  SimAdSettings settings;
  settings.rules["fail-zone"] = {SimAdSettings::Result::Fail, 0.25f};
  settings.rules["empty-zone"] = {SimAdSettings::Result::NoFill, 1};
  return settings;
}

// Member order matters: the engine takes the backend, both networks take the settings and the
// player, and members are built from top to bottom. The constructor body runs after them, so the
// overlay already exists when the game scene is loaded.
class SimAds : public testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  SimAds() {
    // The builder runs when the scene is loaded, not here, and keeps a pointer to the fixture for
    // counting taps.
    engine.scenes().Register("Game", [this](engine::Scene& scene) {
      AddButton(scene.CreateObject("GameButton"));
    });
    engine.scenes().LoadScene(0);
    Frames(1);
    zones.Initialize("sim-key", {});
    placements.Configure("sim-key");
    placements.AddListener(Listener());
    Frames(1);
    // Whatever the setup itself reported is dropped, so each test starts with an empty record.
    events.clear();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Tick(kFrame);
  }
  // Rounds to the nearest frame, since 1/60 is not exact in binary and cutting off could lose a
  // frame: 0.25 s gives 15 frames, 0.6 s gives 36.
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

  // A full-screen button that counts its presses, as the game below the ad.
  void AddButton(engine::GameObject& object) {
    // A position is the centre of an object, so half the canvas with the full canvas size covers
    // it all.
    object.localPosition = {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
    object.size = {engine::kCanvasWidth, engine::kCanvasHeight};
    object.AddComponent<engine::Image>().color = engine::Color::Hex(0xD03030);
    object.AddComponent<engine::Button>().AddListener([this] { ++gameTaps; });
  }

  // Down and up go in separate frames, so a press moves the clock on by two frames.
  void PressAt(engine::Vec2 point) {
    engine::InputEvent down;
    down.kind = engine::InputEvent::Kind::PointerDown;
    down.position = point;
    engine::InputEvent up = down;
    up.kind = engine::InputEvent::Kind::PointerUp;
    engine.Inject(down);
    Frames(1);
    engine.Inject(up);
    Frames(1);
  }
  // A failed ASSERT leaves only this helper; the calling test goes on. The lookup skips inactive
  // objects, so a hidden close button fails at the first check.
  void PressAdClose() {
    engine::GameObject* close = engine.scenes().persistent().FindByName(SimAdOverlay::kCloseName);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->activeInHierarchy());
    PressAt(close->WorldPosition());
  }
  bool OverlayShown() {
    // The second argument includes inactive objects, so a hidden overlay is found and then judged
    // by its active state.
    engine::GameObject* root = engine.scenes().persistent().FindByName(SimAdOverlay::kRootName, true);
    return root && root->activeInHierarchy();
  }

  // The handlers write to this fixture's events, so they must not be called after the test has
  // ended.
  AdRequestHandlers Request() {
    return {[this](const std::string& id) { events.push_back("response " + id); },
            [this](const std::string& error) { events.push_back("error " + error); }};
  }
  AdShowHandlers Show() {
    // Filled by position: opened, rewarded, closed, error. Swapping two of the first three would
    // still compile and mislabel the events.
    return {[this] { events.push_back("opened"); }, [this] { events.push_back("rewarded"); },
            [this] { events.push_back("closed"); },
            [this](const std::string& error) { events.push_back("show error " + error); }};
  }
  PlacementAdListener Listener() {
    PlacementAdListener l;
    l.onError = [this](const std::string& p, const std::string& reason) { events.push_back("error " + p + " " + reason); };
    l.onRewardedLoaded = [this](const std::string& p) { events.push_back("rewarded loaded " + p); };
    l.onRewardedClosed = [this](const AdReward& r) {
      events.push_back("rewarded closed " + r.placementId + (r.rewarded ? " rewarded" : " not rewarded"));
    };
    l.onInterstitialLoaded = [this](const std::string& p) { events.push_back("interstitial loaded " + p); };
    l.onInterstitialClosed = [this](const std::string& p) { events.push_back("interstitial closed " + p); };
    return l;
  }

  // A filled rewarded video (or interstitial) of the zone network, ready to show.
  std::string FilledResponse(bool video = true) {
    std::string id;
    // The handler writes to a local variable, so the answer has to arrive during the frames run
    // below. With no error handler, a refused request shows up only as an empty id.
    AdRequestHandlers handlers{[&id](const std::string& r) { id = r; }, {}};
    if (video)
      zones.RequestRewardedVideo("video-zone", std::move(handlers));
    else
      zones.RequestInterstitial("page-zone", std::move(handlers));
    // Just past the default delay of 0.5 s: 36 frames against the 30 needed.
    Seconds(0.6f);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_FALSE(id.empty());
    return id;
  }

  engine::HeadlessBackend backend;
  engine::Engine engine{backend};
  SimAdSettings settings = TestSettings();
  SimAdPlayer player;
  SimAdZoneNetwork zones{settings, player};
  SimAdPlacementNetwork placements{settings, player};
  SimAdOverlay& overlay = SimAdOverlay::Create(player, settings.ad);
  Events events;
  int gameTaps = 0;
};

}  // namespace platform::test
