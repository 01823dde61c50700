// The cost of one frame of a built screen, and of laying out one label again.
// Global new and delete are replaced with counting versions: a built screen must not allocate.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"

#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/grid_layout.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/text_layout.h"
#include "platform/headless/headless_backend.h"


namespace {

using namespace engine;

const char* const kWords[] = {"سلام", "کتاب", "دریا", "آسمان", "مرحله ۱۲", "سکه‌ها", "جایزه روزانه", "واژه"};

Routine Pulse(Animator* animator) {
  for (;;) {
    co_await WaitSeconds{1};
    animator->Play("ShockWord");
  }
}

// 300 objects under one page: 20 rows of 15 cells in grid layouts; 100 cells carry a Persian
// label, the rest an image (every third one a radial fill), some buttons and animators.
void BuildScreen(Scene& scene) {
  GameObject& page = scene.CreateObject("page");
  page.localPosition = {360, 640};
  page.size = {720, 1280};
  page.AddComponent<FadeGroup>();
  int made = 0, labels = 0;
  for (int row = 0; made < 300; ++row) {
    GameObject& line = page.AddChild("row" + std::to_string(row));
    ++made;
    line.localPosition = {0, -600.f + row * 62};
    line.size = {720, 60};
    GridLayout& grid = line.AddComponent<GridLayout>();
    grid.cellSize = {44, 44};
    grid.spacing = {4, 0};
    grid.startCorner = GridLayout::Corner::UpperRight;
    grid.childAlignment = GridLayout::Alignment::MiddleCenter;
    for (int cell = 0; cell < 14 && made < 300; ++cell, ++made) {
      GameObject& o = line.AddChild("cell" + std::to_string(cell));
      if (labels < 100 && cell % 2 == 0) {
        Label& label = o.AddComponent<Label>(kWords[labels % 8]);
        label.style.size = 18;
        ++labels;
      } else {
        Image& image = o.AddComponent<Image>();
        if (cell % 3 == 0) {
          image.fillMethod = Image::FillMethod::Radial360;
          image.fillAmount = 0.6f;
        }
        if (cell == 5) o.AddComponent<Button>();
        if (cell == 7) {
          Animator& animator = o.AddComponent<Animator>();
          animator.StartCoroutine(Pulse(&animator));
        }
      }
    }
  }
}

void BM_Frame(benchmark::State& state) {
  HeadlessBackend backend;
  Engine engine(backend);
  engine.scenes().Register("bench", BuildScreen);
  engine.scenes().LoadScene(0);
  for (int i = 0; i < 120; ++i) engine.Tick(1.f / 60);  // built, laid out, drawn, pools grown
  const long before = HeapAllocations();
  for (auto _ : state) {
    engine.Tick(1.f / 60);
    benchmark::DoNotOptimize(engine.drawList().commands().data());
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["draw_commands"] = static_cast<double>(engine.drawList().commands().size());
}
BENCHMARK(BM_Frame);

void BM_RelayoutLabel(benchmark::State& state) {
  std::vector<std::string> texts;
  for (int i = 0; i < 64; ++i) texts.push_back(std::string(kWords[i % 8]) + " " + std::to_string(1000 + i));
  TextLayout layout;
  TextStyle style;
  style.size = 32;
  Bitmap target;
  std::size_t i = 0;
  const long before = HeapAllocations();
  for (auto _ : state) {
    layout.Set(texts[i++ % texts.size()], style, {300, 60});
    benchmark::DoNotOptimize(layout.Render(target));
  }
  state.counters["allocs_per_layout"] =
      benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RelayoutLabel);

}  // namespace

BENCHMARK_MAIN();
