// The remote configuration against the real server: one fetch and apply from nginx serving the
// repository's tree, and the menu's first frame and worst frame while the primary host hangs,
// beside the same with no network.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <spdlog/spdlog.h>

#include "app/scenes/scene_list.h"
#include "game_services.h"
#include "screen/game_manager.h"
#include "platform/curl/curl_http_client.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/service_hub.h"
#include "startup/get_com.h"
#include "startup/services.h"
#include "support/loopback_server.h"
#include "support/nginx_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.f / 60;

struct Run {
  explicit Run(const std::string& primary, const std::string& mirror, bool reachable) {
    services.settings.Set("primary_host", primary);
    services.settings.Set("mirror_host", mirror);
    services.device.reachable = reachable;
    platform::ServiceHub::Get().http = &http;
    GameServer::Services::FirstLoad = false;
    engine = std::make_unique<engine::Engine>(backend);
    SceneList::Register(engine->scenes());
  }
  ~Run() {
    engine.reset();
    platform::ServiceHub::Get() = {};
  }
  // One frame as the game's loop runs it: the engine, then the HTTP client; a frame lasts its real
  // length while a request is in flight, as on a display.
  void Frame() {
    const auto start = Clock::now();
    engine->Tick(kFrame);
    http.Poll();
    if (get_com::Running() > 0 || http.Busy()) std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
  }

  GameServices services;
  platform::CurlHttpClient http;
  engine::HeadlessBackend backend;
  std::unique_ptr<engine::Engine> engine;
};

// From the start of a load on the menu to its settings applied, against nginx on this machine.
void BM_ConfigurationFetchAndApply(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  niso_test::NginxServer server(std::filesystem::path(NISO_SOURCE_DIR) / "server");
  Run run(server.primary(), server.mirror(), true);
  run.engine->scenes().LoadScene("Menu");
  for (int i = 0; i < 10 || GameServer::Services::Loading(); ++i) run.Frame();
  for (auto _ : state) {
    GameServer::Services::FirstLoad = false;
    GameServer::Services::loadMessageData = false;
    GameManager::Core->StartCoroutine(GameServer::Services::ServerMessageUpdate());
    while (!GameServer::Services::loadMessageData) run.Frame();
  }
  if (GameServer::Services::lastLoad.source != "primary")
    state.SkipWithError(("the load came from " + GameServer::Services::lastLoad.source + ", not nginx").c_str());
}
BENCHMARK(BM_ConfigurationFetchAndApply)->Unit(benchmark::kMillisecond)->UseRealTime();

// The menu's first frame, then two seconds of frames in real time: with the primary host silent
// (range 1) or with no network (range 0). The worst frame is reported as a counter.
void BM_MenuWhilePrimaryHangs(benchmark::State& state) {
  spdlog::set_level(spdlog::level::warn);
  const bool hanging = state.range(0) == 1;
  LoopbackServer silent([](httplib::Server& s) {
    s.Get("/server/niso/niso_bazaar.json", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::seconds(3));
      res.status = 503;
    });
  });
  double worst = 0, first = 0;
  for (auto _ : state) {
    Run run(silent.Url("/"), silent.Url("/"), hanging);
    const auto start = Clock::now();
    run.engine->scenes().LoadScene("Menu");
    run.engine->Tick(kFrame);
    run.engine->Tick(kFrame);
    first = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    for (int i = 0; i < 120; ++i) {
      const auto frameStart = Clock::now();
      run.engine->Tick(kFrame);
      run.http.Poll();
      worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
      std::this_thread::sleep_until(frameStart + std::chrono::microseconds(16667));
    }
  }
  state.counters["first_frame_ms"] = first;
  state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_MenuWhilePrimaryHangs)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
