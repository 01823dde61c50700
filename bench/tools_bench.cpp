// The sub-word finder over the whole Persian list: loading it, and one search.
#include <benchmark/benchmark.h>

#include <optional>

#include "tools/sub_word_finder.h"

namespace {

// Reading the file and building the finder: what a tool pays before its first search.
void BM_LoadPersianList(benchmark::State& state) {
  for (auto _ : state) {
    std::optional<SubWordFinder> finder = SubWordFinder::Load(SubWordFinder::PersianList(), SubWordFinder::PersianAlphabet());
    if (!finder) {
      state.SkipWithError("no Persian word list on this machine");
      return;
    }
    benchmark::DoNotOptimize(finder->size());
  }
}
BENCHMARK(BM_LoadPersianList)->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state, const char* mainWord) {
  static const std::optional<SubWordFinder> finder =
      SubWordFinder::Load(SubWordFinder::PersianList(), SubWordFinder::PersianAlphabet());
  if (!finder) {
    state.SkipWithError("no Persian word list on this machine");
    return;
  }
  std::size_t found = 0;
  for (auto _ : state) found = finder->Find(mainWord).size();
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_Search, five_letters, "زرافه")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Search, fourteen_letters, "استخراجکنندگان")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
