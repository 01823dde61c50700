#include "core/legacy_level_key.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// A whole number written as the older versions wrote one: digits only, no leading zero.
std::optional<int> Number(std::string_view text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (text.empty() || text.front() == '0' || !std::all_of(text.begin(), text.end(), digit)) return std::nullopt;
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// The running level of a chapter's level: the levels of the chapters before it, plus its level.
long long Running(int chapter, int level, std::span<const int> levelCounts) {
  long long running = level;
  for (int c = 1; c < chapter && c <= static_cast<int>(levelCounts.size()); ++c)
    running += std::max(levelCounts[c - 1], 0);
  return running;
}

}  // namespace

std::optional<LegacyLevelKey::Level> LegacyLevelKey::Owner(std::string_view digits, std::span<const int> levelCounts,
                                                           const store& progress) {
  // A level past the highest one reached has never been played: it saved nothing. A record of an older
  // version may lack the highest level; its frontier tells then.
  const long long highest = std::max<long long>(progress.lalv, Running(progress.lastCh, progress.lastLv, levelCounts));
  std::vector<Level> reached;
  for (std::size_t split = 1; split < digits.size(); ++split) {
    const std::optional<int> chapter = Number(digits.substr(0, split));
    const std::optional<int> level = Number(digits.substr(split));
    if (!chapter || !level || *chapter > static_cast<int>(levelCounts.size())) continue;
    if (*level > levelCounts[*chapter - 1]) continue;
    if (Running(*chapter, *level, levelCounts) <= highest) reached.push_back({*chapter, *level});
  }
  if (reached.size() == 1) return reached.front();
  for (const Level last : {Level{progress.curCh, progress.curLv}, Level{progress.lastCh, progress.lastLv}})
    if (std::find(reached.begin(), reached.end(), last) != reached.end()) return last;
  return std::nullopt;
}
