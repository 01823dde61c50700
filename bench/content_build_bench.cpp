// The content build from the installed word lists (budget: under 2 s), and its word-list part alone.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "tools/content_builder.h"
#include "tools/content_lexicon.h"
#include "tools/word_list_sources.h"

namespace {

void BM_ContentBuild(benchmark::State& state) {
  ContentBuilder::Options options;
  // The three iterations share this folder, and it is removed after the loop so that the clean-up
  // is not timed.
  options.out = std::filesystem::temp_directory_path() / "niso_content_build_bench";
  options.seed = 1402;
  options.passLock = "a bench pass lock, not the game's";
  for (auto _ : state) {
    std::string error;
    const auto summary = ContentBuilder::Build(options, error);
    if (!summary) state.SkipWithError(error.c_str());
    else state.counters["levels"] = summary->levels;
  }
  std::filesystem::remove_all(options.out);
}
BENCHMARK(BM_ContentBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PersianLexicon(benchmark::State& state) {
  std::string error;
  // Loaded once, ahead of the loop, so the figure leaves the loading out.
  const auto lists = WordListSources::Load(std::nullopt, error);
  if (!lists) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Each pass makes a lexicon from the same lists and destroys it, so both are timed; passing on
  // the size gives the work a used result.
  for (auto _ : state) benchmark::DoNotOptimize(ContentLexicon::Persian(*lists).answers().size());
}
BENCHMARK(BM_PersianLexicon)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
