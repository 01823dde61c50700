#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/store.h"

// Older versions named some records of a level by its chapter and its level in the chapter written one
// after the other, with nothing between ("gwn" + "21" + "1"), so that chapter 21 level 1 and chapter 2
// level 11 wrote the same key. Which level such a key belongs to.
class LegacyLevelKey {
 public:
  struct Level {
    int chapter = 0;
    int level = 0;
    bool operator==(const Level&) const = default;
  };

  // The level whose chapter and level spell `digits`, among those `progress` has reached in a content
  // of `levelCounts` (chapter n at n-1). When several do, the one the record plays, else its frontier,
  // if either is among them: the older version's last writes were there. Else none.
  static std::optional<Level> Owner(std::string_view digits, std::span<const int> levelCounts, const store& progress);
};
