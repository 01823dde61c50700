// Reading one chapter as the level screen does at its start: decrypt, then map.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/asset_crypto.h"
#include "core/content_json.h"
#include "core/game_center.h"

namespace {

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
  namespace fs = std::filesystem;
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

}  // namespace

BENCHMARK_MAIN();
