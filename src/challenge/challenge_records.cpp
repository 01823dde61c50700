#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/chstore.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "level/game_manager.h"
#include "platform/settings.h"

namespace {

constexpr std::int64_t kDaySeconds = 24 * 60 * 60;
constexpr float kEasyTarget = 1.65f, kHardTarget = 1.45f;

// A stored file or level number as an int: anything beyond the content reads as out of it.
int WholeNumber(float stored) { return static_cast<int>(std::clamp(stored, -1.0f, 1.0e6f)); }

}  // namespace

int GameManager::CalendarDay(std::int64_t unixSeconds) {
  // Days turn at the player's midnight: the moment is read on the local wall clock, where day 1
  // starts at 00:00.
  const std::int64_t wall = unixSeconds + platform::LocalOffsetSeconds(unixSeconds);
  const std::int64_t day1 = std::chrono::sys_seconds{fixed_date}.time_since_epoch().count();
  // Whole days truncated toward zero, either side of day 1.
  const std::int64_t days = std::llabs((day1 - wall) / kDaySeconds);
  return static_cast<int>(std::min<std::int64_t>(days, INT_MAX - 1) + 1);
}

engine::Vec2 GameManager::CalendarLevel(int day) {
  const int m = max_challenge_days;
  // Days repeat after max_challenge_days, ten levels to a file: day 10 gives file 1 level 10, and
  // day 11 gives file 2 level 1 if the cycle is that long. A cycle of 0 means no repeat and avoids
  // dividing by zero.
  const int k = std::abs(m != 0 ? (day - 1) % m : day - 1);
  return {static_cast<float>(k / 10 + 1), static_cast<float>(k % 10 + 1)};
}

int GameManager::cht_getCurrentStoreDay() const {
  const std::optional<std::int64_t> created = challengeStore.CreatedAt();
  return CalendarDay(created ? *created : static_cast<std::int64_t>(GameCenter::TrustedNowSeconds()));
}

engine::Vec2 GameManager::cht_getCurrentLevel() const {
  // Although const, this call also sets the divisor for the targets, and SetupChallengeLevel calls
  // it for that alone.
  reset_challenge = max_challenge_days < GameCenter::new_chtag.id ? kHardTarget : kEasyTarget;
  return CalendarLevel(cht_getCurrentStoreDay());
}

void GameManager::LoadChallengeData() {
  challengeStore = chstore::Read(GameCenter::LoadGame("cht_name", std::string_view("{ }")));
  inPlay.chapterNumber = WholeNumber(challengeStore.mst.id.x);
  inPlay.levelNumber = WholeNumber(challengeStore.mst.id.y);
}

void GameManager::SaveChallengeData() { GameCenter::SaveGame("cht_name", challengeStore.Write()); }

scvalve GameManager::GetPointsScore(int percent) {
  // Tested from the top down so that the highest milestone wins. The last number is the running
  // total of the coins: 15, then 15 + 45 = 60, then 60 + 90 = 150.
  if (percent >= 100) return {2, 90, 150};
  if (percent >= 50) return {1, 45, 60};
  if (percent >= 20) return {0, 15, 15};
  return {};
}

int GameManager::GetPointsCoin(int index) {
  switch (index) {
    case 1: return 15;
    case 2: return 45;
    case 3: return 90;
    default: return 0;
  }
}

int GameManager::ChallengePercent(int points, int target) {
  if (target <= 0) return 0;
  // Dividing as double keeps the fraction until the final cut: 7 of 8 gives 87. The result is not
  // capped, so 3 of 2 gives 150.
  return std::max(0, static_cast<int>(static_cast<double>(points) / target * 100));
}
