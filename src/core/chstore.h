#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/chstore_m.h"
#include "platform/engine/math.h"

// The day's challenge record, saved under "cht_name". Its own fields are only a shadow written out
// with the record: the game works on `mst`, which saving copies in and reading fills from them.
struct chstore {
  int len = 0;
  engine::Vec2 id{-1, -1};
  int points = 0;
  int max_points = 0;
  std::vector<bool> specials;
  // Creation time, as platform::FormatIsoUtc writes it; a record whose date does not read has expired.
  std::string date;
  chstore_m mst;

  // A record created now on the trusted clock (GameCenter::TrustedNowSeconds).
  static chstore Created();
  // The stored text as a record: the working copy takes the stored values, the shadow is reset.
  // Text that does not read gives a record of no challenge (id -1, -1) and no date.
  static chstore Read(std::string_view text);
  // The text to store: the working copy's values; the shadow is reset again afterwards.
  std::string Write();

  void Restart();
  // Sizes the special-word flags of both copies to n, none found.
  void SpecialSetup(int n);
  void SetLevels(int chapter, int level);
  bool GetSpecials() const;
  // The record is more than a day old, or its date does not read.
  bool GetCloseChallenge() const;
  // Unix seconds of the creation, or none.
  std::optional<std::int64_t> CreatedAt() const;
};
