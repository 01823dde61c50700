/*
 * Keeps the day's challenge in two copies: the working copy mst and the outer fields that go to
 * and from JSON. Read fills mst from the text and Write copies it back out, each then resetting
 * the outer id and points through Restart.
 */
#include "core/chstore.h"

#include <algorithm>

#include "core/content_json.h"
#include "core/game_center.h"
#include "platform/settings.h"

namespace {
constexpr std::int64_t kRecordLifeSeconds = 24 * 60 * 60;
}

chstore chstore::Created() {
  chstore record;
  record.date = platform::FormatIsoUtc(static_cast<std::int64_t>(GameCenter::TrustedNowSeconds()));
  return record;
}

chstore chstore::Read(std::string_view text) {
  chstore record = ContentJson::FromJson<chstore>(text).value_or(chstore{});
  // Copied before Restart, which would otherwise wipe the id and points first; the values follow
  // chstore_m's field order.
  record.mst = {record.len, record.id, record.points, record.max_points, record.specials};
  record.Restart();
  return record;
}

std::string chstore::Write() {
  len = mst.len;
  id = mst.id;
  points = mst.points;
  max_points = mst.max_points;
  specials = mst.specials;
  const std::string text = ContentJson::ToJson(*this);
  Restart();
  return text;
}

void chstore::Restart() {
  id = {-1, -1};
  points = 0;
  max_points = 0;
}

void chstore::SpecialSetup(int n) {
  // A negative n would turn into a huge size in assign.
  n = std::max(n, 0);
  len = mst.len = n;
  specials.assign(n, false);
  mst.specials.assign(n, false);
}

void chstore::SetLevels(int chapter, int level) {
  id = mst.id = {static_cast<float>(chapter), static_cast<float>(level)};
}

bool chstore::GetSpecials() const {
  return std::all_of(specials.begin(), specials.end(), [](bool found) { return found; });
}

std::optional<std::int64_t> chstore::CreatedAt() const { return platform::ParseTimeOption(date); }

bool chstore::GetCloseChallenge() const {
  // Compared strictly: at exactly 86400 seconds the record is still open.
  const std::optional<std::int64_t> created = CreatedAt();
  return !created || GameCenter::TrustedNowSeconds() > static_cast<double>(*created + kRecordLifeSeconds);
}
