/*
 * Gathers the hidden words a player found under the older per-level records into one list. For
 * each chapter it takes the level count from levelCounts and the words from the content file, then
 * turns the word indexes saved under each "fhw" key into words on GameCenter::wordsList. The list
 * is saved at the end, joined by spaces, as "hWords2". A break at any chapter ends the scan but
 * not the function, so words gathered up to then are still saved.
 */
#include "startup/found_words_migration.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "core/content_json.h"
#include "core/game_center.h"
#include "core/legacy_level_key.h"
#include "platform/outside_json.h"
#include "startup/text_lines.h"

void MigrateFoundWords(const std::string& levelCounts) {
  // The position in the list is the chapter number: counts[c - 1] belongs to chapter c.
  const std::vector<std::string> counts = TextLines::Split(levelCounts, ',');
  const std::vector<int> chapterSizes = GameCenter::ChapterLevelCounts();
  const store progress = GameCenter::LoadProgress();
  for (int c = 1; c <= static_cast<int>(counts.size()); ++c) {
    int n = 0;
    try {
      n = std::stoi(counts[c - 1]);
    } catch (const std::exception&) {
      spdlog::warn("[Save Hidden Words] chapter {}: level count '{}' unreadable", c, counts[c - 1]);
      break;
    }
    // A missing file and one that does not parse both end as an empty optional, so the single test
    // below covers them.
    const std::optional<std::string_view> file = GameCenter::GetAssets(c);
    const std::optional<chapterM> chapter =
        file ? ContentJson::FromJson<chapterM>(GameCenter::TryDecrypt_2V(*file)) : std::nullopt;
    if (!chapter) {
      spdlog::warn("[Save Hidden Words] chapter {} unreadable", c);
      break;
    }
    bool failed = false;
    for (int i = 1; i <= std::min(n, chapterM::kMaxLevels) && !failed; ++i) {
      const std::string digits = std::to_string(c) + std::to_string(i);
      // Chapter 1 level 11 and chapter 11 level 1 wrote the same key: its words are one level's.
      if (LegacyLevelKey::Owner(digits, chapterSizes, progress) != LegacyLevelKey::Level{c, i}) continue;
      const std::string key = "fhw" + digits;
      // A level without a record reads as "{}", has no "hw" and is skipped; that is not a failure.
      const nlohmann::json record = platform::ParseOutsideJson(GameCenter::LoadGame(key, "{}"));
      if (!record.is_object() || !record.contains("hw") || !record["hw"].is_array()) continue;
      // Checked only after a record was found, so a level count larger than the content does no
      // harm until a record points past the last level.
      if (i > static_cast<int>(chapter->levels.size())) {
        failed = true;
        break;
      }
      const std::vector<std::string>& hidden = chapter->levels[i - 1].hiddenWord;
      if (hidden.empty()) continue;
      // Each hidden word is found once, however often a record repeats its index.
      std::vector<bool> added(hidden.size(), false);
      // With three hidden words and the indexes 0, 0, 2, 5, words 0 and 2 are added once each,
      // then 5 is out of range and ends the scan. The two words stay on the list.
      for (const nlohmann::json& index : record["hw"]) {
        if (!index.is_number_integer() || index.get<long long>() < 0 ||
            index.get<long long>() >= static_cast<long long>(hidden.size())) {
          failed = true;
          break;
        }
        const std::size_t word = index.get<std::size_t>();
        if (added[word]) continue;
        added[word] = true;
        // Alef with madda is stored as plain alef, so a later comparison with this list has to use
        // the same spelling.
        GameCenter::wordsList.push_back(TextLines::ReplaceAll(hidden[word], "آ", "ا"));
      }
    }
    if (failed) {
      spdlog::warn("[Save Hidden Words] chapter {}: a bad word index ends the scan", c);
      break;
    }
  }
  // With nothing found, an existing "hWords2" is left untouched. The list is added to and not
  // cleared here, so words it held on entry are saved too.
  if (GameCenter::wordsList.empty()) return;
  GameCenter::SaveGame("hWords2", TextLines::Join(GameCenter::wordsList, ' '));
  spdlog::info("[Save Hidden Words]");
}
