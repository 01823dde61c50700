// The level screen of the shipped content on the headless back end: its start, one of its frames, and
// the cold start of the game up to the menu's first frame.
// Global new and delete are replaced with counting versions: a built screen must not allocate.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "game_services.h"

#include <memory>
#include <string>

#include "app/scenes/scene_list.h"
#include "core/content_assets.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/store.h"
#include "screen/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/utf8.h"
#include "platform/headless/headless_backend.h"


namespace {

constexpr float kFrame = 1.f / 60;

struct LevelAt {
  int chapter = 0, level = 0;
  std::size_t words = 0, letters = 0;
};

// The level with the most answer words, then the most letters, of the encrypted chapters (the first
// chapters are played from plain variants and are not decrypted).
LevelAt LargestLevel(const ContentAssets& assets) {
  LevelAt best;
  for (int c = static_cast<int>(assets.extraChapters.size()) + 1; c <= static_cast<int>(assets.chapters.size()); ++c) {
    const auto chapter = GameCenter::LoadChapter(c, 1);
    if (!chapter) continue;
    for (std::size_t l = 0; l < chapter->levels.size(); ++l) {
      const wordCA& level = chapter->levels[l];
      const std::size_t letters = engine::utf8::Length(level.mainWordText);
      if (level.words.size() > best.words || (level.words.size() == best.words && letters > best.letters))
        best = {c, static_cast<int>(l) + 1, level.words.size(), letters};
    }
  }
  return best;
}

// The level screen of the largest level on its own engine, with the progress record pointing at it.
struct LevelScreen {
  LevelScreen() : assets(ContentAssets::LoadFolder(NISO_CONTENT_DIR)) {
    ContentAssets::SetCurrent(&assets);
    largest = LargestLevel(assets);
    store record{largest.chapter, largest.level, largest.chapter, largest.level, 300, 300};
    services.store.SetString("gjs", ContentJson::ToJson(record));
    engine = std::make_unique<engine::Engine>(backend);
    engine->scenes().Register("Empty", [](engine::Scene&) {});
    SceneList::Register(engine->scenes());
  }
  ~LevelScreen() {
    engine.reset();
    ContentAssets::SetCurrent(nullptr);
  }

  void Load(const char* scene) {
    engine->scenes().LoadScene(scene);
    engine->scenes().ProcessPendingLoad();
  }

  void Counters(benchmark::State& state) const {
    state.counters["chapter"] = largest.chapter;
    state.counters["level"] = largest.level;
    state.counters["rows"] = static_cast<double>(largest.words);
    state.counters["letters"] = static_cast<double>(largest.letters);
  }

  GameServices services;
  ContentAssets assets;
  LevelAt largest;
  engine::HeadlessBackend backend;
  std::unique_ptr<engine::Engine> engine;
};

// From the load of the level screen to the end of its first frame: the screen is built, the chapter
// decrypted and mapped, the grid laid out and the circle's builder started (it places the letters one
// by one over the next seconds).
void BM_LevelStart(benchmark::State& state) {
  LevelScreen screen;
  if (screen.largest.words == 0) {
    state.SkipWithError("no built content: build the content target first");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    screen.Load("Empty");
    screen.services.store.DeleteKey("stRand");
    state.ResumeTiming();
    screen.Load("Level");
    screen.engine->Tick(kFrame);
  }
  if (!GameManager::Core || GameManager::Core->answerGrid.allWordLines.size() != screen.largest.words)
    state.SkipWithError("the grid was not built");
  screen.Counters(state);
}
BENCHMARK(BM_LevelStart)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One frame of the level screen once it is built and its circle placed.
void BM_LevelFrame(benchmark::State& state) {
  LevelScreen screen;
  if (screen.largest.words == 0) {
    state.SkipWithError("no built content: build the content target first");
    return;
  }
  screen.Load("Level");
  for (int i = 0; i < 600; ++i) screen.engine->Tick(kFrame);
  const long before = HeapAllocations();
  for (auto _ : state) {
    screen.engine->Tick(kFrame);
    benchmark::DoNotOptimize(screen.engine->drawList().commands().data());
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["draw_commands"] = static_cast<double>(screen.engine->drawList().commands().size());
  screen.Counters(state);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// From making the engine and registering the scenes to the end of the first frame drawn with the menu
// on screen; the consent and fast-start screens pass at once.
void BM_ColdStartToMenu(benchmark::State& state) {
  GameServices services;
  std::unique_ptr<engine::HeadlessBackend> backend;
  std::unique_ptr<engine::Engine> engine;
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();  // the previous run's teardown is not part of the start
    engine.reset();
    backend.reset();
    services.Reset();
    state.ResumeTiming();
    backend = std::make_unique<engine::HeadlessBackend>();
    engine = std::make_unique<engine::Engine>(*backend);
    SceneList::Register(engine->scenes());
    engine->scenes().LoadScene(0);
    for (frames = 1; frames < 600; ++frames) {
      const engine::Scene* shown = engine->scenes().active();
      const bool menu = shown && shown->name() == "Menu";
      engine->Tick(kFrame);
      if (menu) break;
    }
  }
  if (frames >= 600) state.SkipWithError("the menu never showed");
  state.counters["frames"] = frames;
}
BENCHMARK(BM_ColdStartToMenu)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
