// Reading one chapter as the level screen does at its start: decrypt, then map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/asset_crypto.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "core/word_set.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kPassLock = "Mb5&Xr!q8Tz(Wd3@Lp+6Ny)Jc9#Kv=2Hs~Qf7%Gu*4Rw[Ek0]Az{Ph1}Ct^Yo8n";

// 50 levels of 6 to 12 Persian answer words and a few extra words each, like a built chapter.
std::string EncryptedChapter() {
  const std::vector<std::string> words = {"سلام", "سال", "لام", "ملا", "کتاب", "باران", "دریا", "آسمان",
                                          "ستاره", "مادر", "پدر", "خانه", "درخت", "کوه", "رود", "شهر"};
  chapterM chapter;
  for (int l = 0; l < 50; ++l) {
    wordCA& level = chapter.levels.emplace_back();
    level.id = std::to_string(l + 1);
    level.mainWordText = words[l % words.size()] + words[(l + 3) % words.size()];
    level.starsNumber = l % 3 == 0 ? 1 : 0;
    for (int w = 0; w < 6 + l % 7; ++w) level.words.push_back(words[(l + w * 5) % words.size()]);
    for (int w = 0; w < 3; ++w) level.hiddenWord.push_back(words[(l * 7 + w) % words.size()]);
  }
  return AssetCrypto::Encrypt(ContentJson::ToJson(chapter), kPassLock);
}

void BM_DecryptAndMapChapter(benchmark::State& state) {
  GameCenter::passLock = kPassLock;
  const std::string asset = EncryptedChapter();
  for (auto _ : state) {
    auto chapter = ContentJson::FromJson<chapterM>(GameCenter::TryDecrypt_2V(asset));
    if (!chapter || chapter->levels.size() != 50) state.SkipWithError("the chapter did not map");
    benchmark::DoNotOptimize(chapter);
  }
  state.counters["asset_bytes"] = static_cast<double>(asset.size());
}
BENCHMARK(BM_DecryptAndMapChapter)->Unit(benchmark::kMicrosecond);

// The largest chapter file of the content this build ships: the real worst case of a level start.
void BM_DecryptAndMapLargestShippedChapter(benchmark::State& state) {
  fs::path largest;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fs::path(NISO_CONTENT_DIR) / "chapters", error))
    if (largest.empty() || entry.file_size() > fs::file_size(largest)) largest = entry.path();
  if (largest.empty()) {
    state.SkipWithError("no built content: build the content target first");
    return;
  }
  std::ostringstream text;
  text << std::ifstream(largest).rdbuf();
  const std::string asset = text.str();
  GameCenter::passLock = kPassLock;
  for (auto _ : state) {
    auto chapter = ContentJson::FromJson<chapterM>(GameCenter::TryDecrypt_2V(asset));
    if (!chapter) state.SkipWithError("the chapter did not map");
    benchmark::DoNotOptimize(chapter);
  }
  state.counters["asset_bytes"] = static_cast<double>(asset.size());
}
BENCHMARK(BM_DecryptAndMapLargestShippedChapter)->Unit(benchmark::kMicrosecond);

// The shipped extra-word list made ready for look-ups from its file's text, as the boot does.
void BM_LoadExtraWords(benchmark::State& state) {
  std::ostringstream file;
  file << std::ifstream(fs::path(NISO_CONTENT_DIR) / "allwords.txt").rdbuf();
  const std::string text = file.str();
  if (text.size() < 1000) {
    state.SkipWithError("no built content: build the content target first");
    return;
  }
  std::size_t words = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string copy = text;
    WordSet set;
    state.ResumeTiming();
    set.AppendLines(std::move(copy));
    words = set.size();
  }
  state.counters["words"] = static_cast<double>(words);
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadExtraWords)->Unit(benchmark::kMillisecond);

// One extra-word look-up over the whole shipped dictionary, as the word check makes for every word
// that is not on the grid; words found and not found alternate. Arg 1 shuffles the list first, so the
// look-up goes through its sorted index instead of the sorted list itself.
void BM_ExtraWordLookup(benchmark::State& state) {
  std::ifstream file(fs::path(NISO_CONTENT_DIR) / "allwords.txt");
  std::vector<std::string> words;
  for (std::string line; std::getline(file, line);) words.push_back(line);
  if (words.size() < 1000) {
    state.SkipWithError("no built content: build the content target first");
    return;
  }
  std::vector<std::string> probes;
  for (std::size_t i = 0; i < words.size(); i += words.size() / 512) {
    probes.push_back(words[i]);
    probes.push_back(words[i] + "ی");  // mostly absent
  }
  if (state.range(0)) std::shuffle(words.begin(), words.end(), std::mt19937(7));
  WordSet set;
  set.Append(std::vector<std::string_view>(words.begin(), words.end()));
  std::size_t next = 0, hits = 0;
  for (auto _ : state) {
    hits += set.Contains(probes[next]);
    next = next + 1 == probes.size() ? 0 : next + 1;
  }
  benchmark::DoNotOptimize(hits);
  state.counters["words"] = static_cast<double>(set.size());
}
BENCHMARK(BM_ExtraWordLookup)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
