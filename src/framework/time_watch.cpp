/*
 * Drives a list of countdown entries from one clock reading per pass, so entries handled together
 * agree on the time. Setup arms them, and fixed steps then update them while StopUpdate is false.
 */
#include "framework/time_watch.h"

#include "core/game_center.h"
#include "platform/settings.h"

namespace Game::Events {

void TimeWatch::Setup() {
  const double now = GameCenter::NowSeconds();
  for (TimeWatchSettings& entry : Settings) entry.Setup(now);
}

void TimeWatch::Setup(int Id, double Date) {
  if (Id < 0 || Id >= static_cast<int>(Settings.size())) return;
  TimeWatchSettings& entry = Settings[static_cast<std::size_t>(Id)];
  // A positive Secends would make the entry's own Setup replace Date with a moment counted from
  // now, so it is zeroed for the given date to stand.
  entry.Secends = 0;
  entry.Date = Date;
  entry.Setup(GameCenter::NowSeconds());
}

void TimeWatch::OnDuplicate(int Id, std::vector<engine::Label*> Text) {
  if (Id < 0 || Id >= static_cast<int>(Settings.size())) return;
  Settings[static_cast<std::size_t>(Id)].DateWriteDuplicate = std::move(Text);
}

double TimeWatch::DateParse(const std::string& date) {
  if (const auto parsed = platform::ParseTimeOption(date)) return static_cast<double>(*parsed);
  return GameCenter::NowSeconds();
}

void TimeWatch::Start() {
  if (StartAfterTurningOn) Setup();
}

void TimeWatch::FixedUpdate() {
  if (StopUpdate) return;
  const double now = GameCenter::NowSeconds();
  for (TimeWatchSettings& entry : Settings) entry.Update(now);
}

}  // namespace Game::Events
