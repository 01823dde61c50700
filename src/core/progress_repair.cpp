#include "core/progress_repair.h"

#include <algorithm>

namespace {

struct Place {
  int chapter;
  int level;
};

// The nearest place that is a level of the content, or the end of the content.
Place Nearest(Place p, std::span<const int> counts) {
  const int chapters = static_cast<int>(counts.size());
  const Place end{chapters + 1, 1};
  if (p.chapter < 1) p = {1, 1};
  if (p.chapter > chapters) return end;
  for (int c = p.chapter; c <= chapters; ++c) {
    const int levels = counts[c - 1];
    if (levels < 1) continue;  // a chapter without levels is passed over
    if (c != p.chapter) return {c, 1};
    return {c, std::clamp(p.level, 1, levels)};
  }
  return end;
}

// Running level of a place: the levels of the chapters before it, plus its level.
long long Running(Place p, std::span<const int> counts) {
  long long running = p.level;
  for (int c = 1; c < p.chapter && c <= static_cast<int>(counts.size()); ++c) running += std::max(counts[c - 1], 0);
  return running;
}

}  // namespace

std::optional<store> ProgressRepair::Repaired(const store& record, std::span<const int> levelCounts) {
  if (levelCounts.empty()) return std::nullopt;
  store r = record;
  const Place current = Nearest({r.curCh, r.curLv}, levelCounts);
  const Place frontier = Nearest({r.lastCh, r.lastLv}, levelCounts);
  const bool moved = current.chapter != r.curCh || current.level != r.curLv;
  r.curCh = current.chapter;
  r.curLv = current.level;
  r.lastCh = frontier.chapter;
  r.lastLv = frontier.level;
  const long long last = Running({static_cast<int>(levelCounts.size()) + 1, 1}, levelCounts);
  // The running level follows a moved place; one outside the content follows the place too.
  if (moved || r.allLv < 1 || r.allLv > last) r.allLv = static_cast<int>(Running(current, levelCounts));
  if (r.lalv < 1) r.lalv = r.allLv;
  if (r.lalv > last) r.lalv = static_cast<int>(last);
  const bool same = r.lastCh == record.lastCh && r.lastLv == record.lastLv && r.curCh == record.curCh &&
                    r.curLv == record.curLv && r.allLv == record.allLv && r.lalv == record.lalv;
  if (same) return std::nullopt;
  return r;
}
