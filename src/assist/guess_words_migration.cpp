#include "assist/guess_words_migration.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/content_json.h"
#include "core/game_center.h"
#include "core/hidden_word.h"
#include "core/legacy_level_key.h"
#include "assist/hints.h"
#include "platform/key_value_store.h"
#include "platform/service_hub.h"

namespace {

constexpr std::string_view kPrefix = "gwn";

// The chapter and level of an older key, or empty when the key is no older hint history.
std::string_view OlderDigits(std::string_view key) {
  if (!key.starts_with(kPrefix) || key.size() == kPrefix.size()) return {};
  const std::string_view digits = key.substr(kPrefix.size());
  for (char c : digits)
    if (c < '0' || c > '9') return {};
  return digits;
}

}  // namespace

void MigrateGuessWords() {
  // The save filter would drop the new key's write but not the old key's delete.
  if (!GameCenter::other_language) return;
  platform::KeyValueStore* kv = platform::ServiceHub::Get().store;
  if (!kv) return;
  std::vector<std::pair<std::string, std::string>> older = kv->Entries();
  std::erase_if(older, [](const auto& entry) { return OlderDigits(entry.first).empty(); });
  if (older.empty()) return;
  const std::vector<int> counts = GameCenter::ChapterLevelCounts();
  const store progress = GameCenter::LoadProgress();
  for (const auto& [key, value] : older) {
    const std::string_view digits = OlderDigits(key);
    const std::optional<LegacyLevelKey::Level> owner = LegacyLevelKey::Owner(digits, counts, progress);
    const std::optional<std::vector<int>> rows = Hints::SavedGuessRows(value);
    if (!owner || !rows) {
      spdlog::warn("[Hints] the saved hint history {} ({}) names no single level reached; left as it is", key,
                   rows ? "rows" : "no rows");
      continue;
    }
    const std::string levelKey = Hints::GuessWordsKey(owner->chapter, owner->level);
    std::vector<int> merged = *rows;
    if (auto later = Hints::SavedGuessRows(GameCenter::LoadGame(levelKey, "{}")))
      merged.insert(merged.end(), later->begin(), later->end());
    // A structured binding cannot be captured (clang): the key by name.
    const std::string& oldKey = key;
    GameCenter::InOneTransaction([&] {
      GameCenter::SaveGame(levelKey, ContentJson::ToJson(HiddenWord{std::move(merged)}));
      GameCenter::DeleteKey(oldKey);
    });
    spdlog::info("[Hints] the hint history {} moved to {}", key, levelKey);
  }
}
