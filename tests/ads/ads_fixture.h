// The ad manager on the headless engine over the scripted networks, a memory store, a fake device
// and a fixed clock; frames of a sixtieth of a second. The ad settings are the shipped ones with
// the master switch and the kinds on, unless a test changes them before Start().
#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_listener.h"
#include "ads/game_ads.h"
#include "core/game_center.h"
#include "platform/doubles/fake_device.h"
#include "platform/doubles/memory_store.h"
#include "platform/doubles/scripted_ad_placement_network.h"
#include "platform/doubles/scripted_ad_zone_network.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/headless/headless_backend.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

class AdsFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;
  static constexpr double kStart = 1798000000;  // 2026-12-22

  AdsFixture() {
    platform::ServiceHub& hub = platform::ServiceHub::Get();
    hub = {};
    hub.store = &store;
    hub.device = &device;
    hub.settings = &settings;
    hub.clock = &clock;
    hub.primaryAds = &zones;
    hub.secondaryAds = &placements;
    settings.Set("market_type", 0);
    settings.Set("ads", nlohmann::json::parse(R"({
      "Primary": {"AdsKey": "zone-key", "VideoZones": [{"Zone": "zone-video-bazaar", "Market": 0},
                                                      {"Zone": "zone-video-myket", "Market": 2}],
                  "InterstitialPageZone": "zone-page", "InterstitialPauseZone": "zone-pause",
                  "InterstitialPauseTime": 30, "NativeRequestTime": 45},
      "Secondary": {"AdsKey": "placement-key", "VideoZones": [{"Zone": "placement-video", "Market": 0}],
                    "InterstitialPageZone": "placement-page", "InterstitialPauseZone": "placement-page"},
      "Settings": {"Debug": false, "VideoRewardingSupport": true, "InterstitialSupport": true,
                   "NativeSupport": true, "OfflineMode": true}})"));
    engine.scenes().Register("Main", [](engine::Scene&) {});
    engine.scenes().LoadScene(0);
    engine.Tick(0);
  }

  ~AdsFixture() override { platform::ServiceHub::Get() = {}; }

  // Creates the ad manager (its start-up runs at once) with dialogs answered by `answers`, in order.
  void Start() {
    engine::GameObject& holder = engine.scenes().active()->CreateObject("GameAds");
    holder.AddComponent<AdsListener>();
    ads = &holder.AddComponent<GameAds>();
    ads->VideoInit([this](bool show) { busy.push_back(show); },
                   [this](const std::string& text) { printed.push_back(text); },
                   [this](const std::string& title, const std::string& text, const std::string& label) {
                     dialogs.push_back(title + " | " + label);
                     dialogTexts.push_back(text);
                   });
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      engine.Tick(kFrame);
      clock.Advance(kFrame);
    }
  }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }

  // Runs frames until the task completes (or the limit), and answers it.
  template <typename T>
  std::optional<T> Await(const engine::Task<T>& task, float limitSeconds = 120) {
    for (int i = 0; i * kFrame < limitSeconds && !task.isCompleted(); ++i) Frames(1);
    if (!task.isCompleted()) return std::nullopt;
    return task.result();
  }

  // The lines of `calls` that start with `prefix`.
  static std::vector<std::string> Calls(const std::vector<std::string>& calls, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& call : calls)
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
  }

  platform::MemoryStore store;
  platform::FakeDevice device;
  platform::BuildSettings settings;
  platform::FixedClock clock{kStart};
  platform::ScriptedAdZoneNetwork zones;
  platform::ScriptedAdPlacementNetwork placements;
  engine::HeadlessBackend backend;
  engine::Engine engine{backend};
  GameAds* ads = nullptr;
  std::vector<bool> busy;
  std::vector<std::string> printed, dialogs, dialogTexts;
};
