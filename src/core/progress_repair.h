#pragma once

#include <optional>
#include <span>

#include "core/store.h"

// A progress record moved back inside the content it is played over. A record that outside hands or
// another version of the content left outside it (a negative level, level 50 of a 10-level chapter, a
// chapter past the last) would show a wrong level number or send every Play back to the menu.
class ProgressRepair {
 public:
  // The record with each place at the nearest playable level, or none when it is inside already.
  // `levelCounts` holds the level count of chapter n at n-1. Past the last chapter only its first
  // level counts: that is where finishing the content leaves the record. No chapters: nothing to fit.
  static std::optional<store> Repaired(const store& record, std::span<const int> levelCounts);
};
