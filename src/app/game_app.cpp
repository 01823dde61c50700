#include "app/game_app.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include <spdlog/spdlog.h>

#include "app/scenes/scene_list.h"
#include "app/driver/script_driver.h"
#include "app/core/toast_overlay.h"
#include "platform/curl/curl_http_client.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/service_hub.h"
#include "platform/sim/desktop_device.h"
#include "platform/sim/desktop_notifications.h"
#include "platform/sim/desktop_push.h"
#include "platform/sim/desktop_share_sheet.h"
#include "platform/sim/sim_ad_overlay.h"
#include "platform/sim/sim_ad_placement_network.h"
#include "platform/sim/sim_ad_player.h"
#include "platform/sim/sim_ad_settings.h"
#include "platform/sim/sim_ad_zone_network.h"
#include "platform/sim/file_analytics.h"
#include "platform/sqlite/sqlite_store.h"
#include "startup/get_com.h"

namespace {

// Everything one run owns, torn down in reverse order.
struct Platform {
  platform::BuildSettings settings;
  std::unique_ptr<platform::Clock> clock;
  std::unique_ptr<engine::Backend> backend;
  std::unique_ptr<platform::SqliteStore> store;
  std::unique_ptr<platform::CurlHttpClient> http;
  std::unique_ptr<platform::FileAnalytics> analytics;
  std::unique_ptr<platform::DesktopNotifications> notifications;
  std::unique_ptr<platform::DesktopPush> push;
  std::unique_ptr<platform::DesktopShareSheet> share;
  std::unique_ptr<platform::DesktopDevice> device;
  std::unique_ptr<platform::SimAdPlayer> adPlayer;
  std::unique_ptr<platform::SimAdZoneNetwork> primaryAds;
  std::unique_ptr<platform::SimAdPlacementNetwork> secondaryAds;
  std::unique_ptr<engine::Engine> engine;
};

void Wire(Platform& p, const platform::RunOptions& options) {
  p.settings = platform::BuildSettings::LoadFolder(options.settingsDir);
  p.settings.Set("content_dir", NISO_CONTENT_DIR);
  options.ApplyTo(p.settings);
  const std::filesystem::path data = platform::UserDataFolder(options);
  spdlog::info("data folder: {}", data.string());
  p.clock = platform::MakeClock(options);
  engine::Resources::SetRoot(options.assetsDir);
  if (options.headless)
    p.backend = std::make_unique<engine::HeadlessBackend>();
  else
    p.backend = std::make_unique<engine::SdlBackend>("نیسو");
  engine::Backend& backend = *p.backend;
  p.engine = std::make_unique<engine::Engine>(backend);
  engine::Engine& engine = *p.engine;
  ToastOverlay& toast = ToastOverlay::Create();
  auto showToast = [&toast](const std::string& text) {
    spdlog::info("toast: {}", text);
    toast.Show(text);
  };

  p.store = std::make_unique<platform::SqliteStore>(data / "niso.db");
  p.http = std::make_unique<platform::CurlHttpClient>(platform::CurlHttpClient::OptionsFrom(p.settings));
  p.analytics = std::make_unique<platform::FileAnalytics>(data / "analytics.jsonl", *p.clock);
  p.notifications = std::make_unique<platform::DesktopNotifications>(data / "notifications.json", *p.clock);
  p.push = std::make_unique<platform::DesktopPush>();
  p.share = std::make_unique<platform::DesktopShareSheet>(
      [&backend](const std::string& text) {
        backend.SetClipboardText(text);
        return true;
      },
      showToast);
  p.device = std::make_unique<platform::DesktopDevice>(
      platform::DesktopDevice::ConfigFrom(p.settings),
      platform::DesktopDevice::Hooks{[&backend](const std::string& url) { return backend.OpenUrl(url); },
                                     showToast,
                                     [&engine] { engine.Quit(); },
                                     [&p] { return p.http->HostsReachable(); }});

  const platform::SimAdSettings ads = platform::SimAdSettings::From(p.settings);
  p.adPlayer = std::make_unique<platform::SimAdPlayer>();
  p.primaryAds = std::make_unique<platform::SimAdZoneNetwork>(ads, *p.adPlayer);
  p.secondaryAds = std::make_unique<platform::SimAdPlacementNetwork>(ads, *p.adPlayer);
  platform::SimAdOverlay::Create(*p.adPlayer, ads.ad);

  platform::ServiceHub& hub = platform::ServiceHub::Get();
  hub.store = p.store.get();
  hub.http = p.http.get();
  hub.events = p.analytics.get();
  hub.analytics = p.analytics.get();
  hub.attribution = p.analytics.get();
  hub.channelNotifications = &p.notifications->Channel();
  hub.simpleNotifications = &p.notifications->Simple();
  hub.nativeNotifications = &p.notifications->Native();
  hub.push = p.push.get();
  hub.share = p.share.get();
  hub.device = p.device.get();
  hub.primaryAds = p.primaryAds.get();
  hub.secondaryAds = p.secondaryAds.get();
  hub.settings = &p.settings;
  hub.clock = p.clock.get();

  engine::Random::Seed(options.seed ? *options.seed : std::random_device{}());
}

void Frame(Platform& p, float seconds) {
  p.engine->Tick(seconds);
  p.clock->Advance(seconds);
  p.http->Poll();
}

int RunRealtime(Platform& p) {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  // Never faster than the display can show, whatever vsync does; the screen's frame rate is a
  // ceiling below that, not a pace to spin at.
  const int refresh = p.backend->screenSize().refreshRate;
  const int display = refresh > 0 ? refresh : 60;
  while (!p.engine->quitRequested()) {
    const int target = p.engine->targetFrameRate;
    const int rate = target > 0 ? std::min(target, display) : display;
    const auto frame = std::chrono::microseconds(1'000'000 / rate);
    const auto now = clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    Frame(p, dt);
    const auto spent = clock::now() - now;
    if (spent < frame) std::this_thread::sleep_for(frame - spent);
  }
  return 0;
}

int RunScript(Platform& p, const std::string& path) {
  std::ifstream script(path);
  if (!script) {
    std::cerr << "niso: cannot read the script '" << path << "'\n";
    return 1;
  }
  // While a request is in flight a frame takes its real length, so that the game's time limits and
  // a script's waits cover real network time; otherwise frames run as fast as they can.
  ScriptDriver driver(*p.engine, [&p] {
    const auto start = std::chrono::steady_clock::now();
    Frame(p, ScriptDriver::kFrame);
    if (get_com::Running() > 0 || p.http->Busy())
      std::this_thread::sleep_until(start + std::chrono::duration<float>(ScriptDriver::kFrame));
  });
  std::string error;
  const int status = driver.Run(script, path, error);
  if (status != 0) std::cerr << "niso: " << error << "\n";
  return status;
}

}  // namespace

int GameApp::Run(const platform::RunOptions& options) {
  if (options.headless && options.script.empty()) {
    std::cerr << "niso: --headless needs --script FILE\n";
    return 1;
  }
  Platform p;
  Wire(p, options);
  engine::SceneManager& scenes = p.engine->scenes();
  SceneList::Register(scenes);
  scenes.LoadScene(0);
  // The first frame builds the first scene.
  Frame(p, 0);
  const int status = options.script.empty() ? RunRealtime(p) : RunScript(p, options.script);
  platform::ServiceHub::Get() = {};
  return status;
}
