// The promotion banner on a screen of its own, with the real HTTP client, an in-memory store, a device
// the test sets up and the game's clock at a fixed first run. Each test names the hosts.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "ads/game_banner.h"
#include "app/ads/banner_panel_view.h"
#include "framework/ui_factory.h"
#include "platform/curl/curl_http_client.h"
#include "platform/doubles/fake_device.h"
#include "platform/doubles/memory_store.h"
#include "platform/engine/engine.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/image.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/headless/headless_backend.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "support/log_capture.h"

class BannerScreenFixture : public ::testing::Test {
 protected:
  static constexpr const char* kScene = "BannerScreen";
  static constexpr const char* kFirstRun = "2026-12-23T10:00:00Z";
  static constexpr double kDay = 24 * 60 * 60;

  void SetUp() override {
    platform::ServiceHub& hub = platform::ServiceHub::Get();
    hub = {};
    hub.store = &store;
    hub.http = &http;
    hub.device = &device;
    hub.settings = &settings;
    hub.clock = &clock;
    device.country = "ir";
    GameBanner::Nodo3Banner.reset();
    GameBanner::fetched = false;
    engine::Random::Seed(7);
    log = std::make_unique<LogCapture>(4096);
    engine = std::make_unique<engine::Engine>(backend);
    engine->scenes().Register(kScene, [this](engine::Scene& scene) {
      banner = &BannerPanelView::Build(UiFactory::Canvas(scene));
    });
  }

  void TearDown() override {
    engine.reset();
    log.reset();
    platform::ServiceHub::Get() = {};
    GameBanner::Nodo3Banner.reset();
    GameBanner::fetched = false;
  }

  void Hosts(const std::string& primary, const std::string& mirror) {
    settings.Set("primary_host", primary);
    settings.Set("mirror_host", mirror);
  }

  // One frame of the game loop; while a request runs it takes its real length, so that the hosts'
  // threads keep up with the game's time limits.
  void Frame() {
    const auto start = std::chrono::steady_clock::now();
    engine->Tick(1.f / 60);
    clock.Advance(1.0 / 60);
    http.Poll();
    if (http.Busy()) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }
  void Run(float seconds) {
    for (const float end = engine::Time::unscaledTime + seconds; engine::Time::unscaledTime < end;) Frame();
  }

  // The screen loads and runs until the banner has had its say: its routine and every request over
  // (at most `limit` seconds of game time).
  void Visit(float limit = 30) {
    engine->scenes().LoadScene(kScene);
    Frame();
    for (const float end = engine::Time::unscaledTime + limit; engine::Time::unscaledTime < end;) {
      Frame();
      if (engine->routines().runningCount() == 0 && !http.Busy()) break;
    }
  }

  engine::GameObject& Panel() const { return banner->Panels.Panel->gameObject(); }
  // The whole banner is on screen: its picture, its button and its close control.
  bool Shown() const {
    return Panel().activeSelf() && banner->Panels.Banner->gameObject().activeSelf() &&
           banner->Panels.Button->activeSelf() && banner->Panels.Close->activeSelf() &&
           banner->Panels.Banner->sprite != nullptr;
  }

  int LogCount(const std::string& text) const { return log->Count(text); }

  platform::MemoryStore store;
  platform::CurlHttpClient http;
  platform::FakeDevice device;
  platform::BuildSettings settings;
  platform::FixedClock clock{static_cast<double>(*platform::ParseTimeOption(kFirstRun))};
  engine::HeadlessBackend backend;
  std::unique_ptr<engine::Engine> engine;
  GameBanner* banner = nullptr;
  std::unique_ptr<LogCapture> log;
};
