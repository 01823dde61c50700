// What the game costs in a real window while nothing happens on its menu or its level screen, against
// the same screen with an endless pulse running and the same in the background: the CPU time of the
// whole process (render threads included) over 10 s of the real-time pace, after 5 s to settle.
// Needs a display: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_idle
#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <exception>
#include <memory>

#include "app/scenes/scene_list.h"
#include "core/content_assets.h"
#include "game_services.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_pacer.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/sdl/sdl_backend.h"

namespace {

constexpr double kSettleSeconds = 5;
constexpr double kMeasuredSeconds = 10;

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Frames {
  int ticked = 0;
  int presented = 0;
};

// The real-time loop of the game, without the network: frames at the display's pace, idle waits.
Frames Run(engine::Engine& engine, engine::FramePacer& pacer, double seconds) {
  Frames frames;
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    const float dt = pacer.BeginFrame();
    engine.Tick(dt, pacer.afterIdleWait());
    pacer.EndFrame(false);
    ++frames.ticked;
    frames.presented += engine.presentedLastFrame();
  }
  return frames;
}

// A pulsing badge over the screen: an animation that never ends.
void AddPulse(engine::Engine& engine) {
  engine::GameObject& pulse = engine.scenes().active()->CreateObject("Pulse");
  pulse.localPosition = {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
  pulse.size = {160, 160};
  pulse.AddComponent<engine::Image>().color = engine::Color::Hex(0xF2B632);
  pulse.AddComponent<engine::Animator>().Play("ButtonCircle");
}

void BM_Screen(benchmark::State& state, const char* scene, bool pulse, bool background) {
  GameServices services;
  ContentAssets assets = ContentAssets::LoadFolder(NISO_CONTENT_DIR);
  ContentAssets::SetCurrent(&assets);
  engine::Resources::SetRoot(platform::RunOptions().assetsDir);
  std::unique_ptr<engine::SdlBackend> backend;
  try {
    backend = std::make_unique<engine::SdlBackend>("niso idle bench");
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  {
    engine::Engine engine(*backend);
    SceneList::Register(engine.scenes());
    engine.scenes().LoadScene(scene);
    engine::FramePacer pacer(engine, *backend);
    Run(engine, pacer, kSettleSeconds);
    if (!engine.scenes().active() || engine.scenes().active()->name() != scene) {
      state.SkipWithError("the screen did not stay");
      return;
    }
    if (pulse) AddPulse(engine);
    if (background) engine.Inject({engine::InputEvent::Kind::Pause, {}, {}, engine::Key::None});
    Frames frames;
    double cpu = 0;
    for (auto _ : state) {
      const double before = ProcessCpuSeconds();
      frames = Run(engine, pacer, kMeasuredSeconds);
      cpu = ProcessCpuSeconds() - before;
    }
    state.counters["core_percent"] = 100 * cpu / kMeasuredSeconds;
    state.counters["frames"] = frames.ticked;
    state.counters["presented"] = frames.presented;
    state.SetLabel(backend->RendererName());
  }
  ContentAssets::SetCurrent(nullptr);
}

void Measured(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime()->MeasureProcessCPUTime();
}

BENCHMARK_CAPTURE(BM_Screen, menu_idle, "Menu", false, false)->Apply(Measured);
BENCHMARK_CAPTURE(BM_Screen, menu_pulse, "Menu", true, false)->Apply(Measured);
BENCHMARK_CAPTURE(BM_Screen, level_idle, "Level", false, false)->Apply(Measured);
BENCHMARK_CAPTURE(BM_Screen, level_pulse, "Level", true, false)->Apply(Measured);
BENCHMARK_CAPTURE(BM_Screen, level_pulse_background, "Level", true, true)->Apply(Measured);

}  // namespace
