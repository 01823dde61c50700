#include "rewards/daily_bonus.h"

#include <array>
#include <chrono>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "audio/sound_board.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "engagement/notification_call.h"
#include "framework/effect_manager.h"
#include "framework/panel_turns.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/random.h"
#include "platform/engine/sound_source.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "rewards/coins.h"
#include "rewards/prize_wheel_script.h"
#include "startup/get_com.h"
#include "startup/services.h"
#include "startup/startup_game.h"

namespace {

constexpr float kChestOpening = 1.5f;
constexpr float kBeforeSettled = 1;
constexpr float kBeforeBoardFree = 1.5f;
constexpr float kWheelShown = 1;
constexpr float kChapterChestOpening = 1.75f;
constexpr float kChestShake = 6;  // canvas units
constexpr float kShakeMargin = 0.1f;
// The highest chapter whose chapter-complete chest was paid: chapters end in order, so a chest pays
// once, and a replayed chapter's chest pays nothing.
constexpr const char* kChapterChestKey = "cchest";
constexpr int kMaxUpdateReward = 500;
// What a player has saved when no update reward was ever paid.
constexpr const char* kNoUpdateReward = "up_3.5";

// A chest's amount: a base amount, then a number from 1 to 99 whose range picks the amount.
struct ChestOdds {
  struct Band {
    int below;  // r under this picks the band
    int min, max;  // [min, max); min == max keeps the base amount
  };
  int baseMin, baseMax;
  std::array<Band, 7> bands;
};

constexpr ChestOdds kFirstChest{15, 25, {{{30, 0, 0}, {35, 30, 55}, {60, 30, 35}, {70, 25, 30}, {80, 40, 100},
                                          {85, 25, 40}, {100, 15, 20}}}};
constexpr ChestOdds kSecondChest{20, 40, {{{30, 0, 0}, {35, 20, 25}, {60, 25, 35}, {70, 35, 40}, {80, 40, 100},
                                           {85, 45, 50}, {100, 20, 60}}}};

int DrawCoins(const ChestOdds& odds) {
  // The base is drawn whatever r picks: a seeded run keeps its sequence.
  const int base = engine::Random::Range(odds.baseMin, odds.baseMax);
  const int r = engine::Random::Range(1, 100);
  for (const ChestOdds::Band& band : odds.bands)
    if (r < band.below) return band.min == band.max ? base : engine::Random::Range(band.min, band.max);
  return base;
}

// A rolling day of server time from the answer the bonus was decided on.
std::string NextBonusMoment() {
  return platform::FormatIsoUtc((GameCenter::global_date + std::chrono::days{1}).time_since_epoch().count());
}

engine::SoundSource* SoundOf(engine::GameObject* o) { return o ? o->GetComponent<engine::SoundSource>() : nullptr; }

// The panel as it is before a chest is tapped: every chest closed, the prompt shown.
void ResetBonusPanel(ItemScript& panel) {
  for (engine::GameObject* chest : panel.eventHidden) {
    if (!chest) continue;
    chest->SetActive(true);
  }
  if (!panel.eventShow.empty()) SetActive(panel.eventShow[0], false);
  if (panel.eventShow.size() > 1) SetActive(panel.eventShow[1], true);
  if (panel.warningUI) panel.warningUI->gameObject().SetActive(false);
  panel.gameObject().SetActive(true);
  panel.gameObject().SetAsLastSibling();
}

}  // namespace

DailyBonus::DailyBonus(engine::Component& host, Coins& coins, SoundBoard& soundBoard, Screen screen)
    : host_(host), coins_(coins), soundBoard_(soundBoard), screen_(std::move(screen)) {}

void DailyBonus::ShakeChest(engine::GameObject& chest, float seconds) {
  auto* effects = host_.gameObject().GetComponent<Game::Effects::EffectManager>();
  if (!effects) effects = &host_.gameObject().AddComponent<Game::Effects::EffectManager>();
  host_.StartCoroutine(effects->ShakeObject(chest, seconds - kShakeMargin, kChestShake));
}

int DailyBonus::addRandomCoins() { return DrawCoins(kFirstChest); }

int DailyBonus::GetRandomCoins() { return DrawCoins(kSecondChest); }

std::chrono::sys_seconds DailyBonus::StringToDateTime(const std::string& lastTime) {
  const std::optional<std::int64_t> seconds = platform::ParseTimeOption(lastTime);
  return seconds ? std::chrono::sys_seconds{std::chrono::seconds{*seconds}} : get_com::kZeroDate;
}

bool DailyBonus::DailyBonusDue() const {
  // Without a server answer the date is the earliest one: a bonus dated then would be paid again
  // as soon as the server answers.
  if (GameCenter::global_date == get_com::kZeroDate) return false;
  if (screen_.lastChapter() <= 2 && screen_.fakeLevel() < 8) return false;
  if (fastChance) return true;
  const std::string next = GameCenter::LoadGame("dtr", "");
  if (next.empty()) return true;  // never taken
  // A saved moment that does not read back would count as the earliest date: a chest on every start.
  const std::optional<std::int64_t> when = platform::ParseTimeOption(next);
  return when && *when <= GameCenter::global_date.time_since_epoch().count();
}

void DailyBonus::RepairBonusMoment() {
  const std::string next = GameCenter::LoadGame("dtr", "");
  if (next.empty() || platform::ParseTimeOption(next) || GameCenter::global_date == get_com::kZeroDate) return;
  spdlog::error("[DailyBonus] the saved next moment \"{}\" does not read; the bonus is due a server day from now",
                next.substr(0, 64));
  GameCenter::SaveRewardMark("dtr", NextBonusMoment());
}

engine::Routine DailyBonus::DailyBonusStartup() {
  const PanelTurns::Claim claim{PanelTurns::Kind::DailyBonus};
  screen_.lockedWindows = false;
  while (!GameServer::Services::startupServerTime) co_await engine::NextFrame{};
  openDailyBonus = true;
  co_await engine::WaitSeconds{0.4f};
  RepairBonusMoment();
  if (!(prizeWheel ? dailyPrizeWheel != nullptr : dailyBonusPanel != nullptr) || !DailyBonusDue()) {
    openDailyBonus = false;
    screen_.lockedWindows = true;
    RewardForUpdate();
    co_return;
  }
  // A tutorial shown as the level opened is read before the wheel, which would cover what it points
  // at; the turn comes after it, so that nothing opens between the turn and the wheel.
  co_await engine::WaitUntil([this] {
    return (!prizeWheel || !screen_.tutorialOpen()) && PanelTurns::MayOpen(PanelTurns::Kind::DailyBonus);
  });
  spdlog::info("[DailyBonus] due: dtr {} server date {}", GameCenter::LoadGame("dtr", ""),
               platform::FormatIsoUtc(GameCenter::global_date.time_since_epoch().count()));
  if (prizeWheel) {
    OpenPrizeWheel(true);
    co_await engine::WaitSeconds{kWheelShown};
    // The wheel saves the day's mark with its coins when it stops.
    co_await engine::WaitUntil([this] { return !dailyPrizeWheel || dailyPrizeWheel->completedPrizeWheel; });
    screen_.lockedWindows = true;
    co_return;
  }
  chestOpening = false;
  ResetBonusPanel(*dailyBonusPanel);
  screen_.openHiddenBookPanel = true;
  screen_.lockedWindows = true;
}

void DailyBonus::OpenPrizeWheel(bool dayBonus) {
  // Under the message panel: its reward and re-spin dialogs show over it.
  dailyPrizeWheel->gameObject().SetActive(true);
  dailyPrizeWheel->dayBonusSpin = dayBonus;
  dailyPrizeWheel->SetupWheel();
  screen_.openHiddenBookPanel = true;
}

engine::Routine DailyBonus::DailyBonusUpdate(engine::GameObject& mainChest) {
  // The first tap takes the panel's one chest: a second tap, on any chest, pays nothing.
  if (chestOpening || !dailyBonusPanel) co_return;
  chestOpening = true;
  ItemScript& panel = *dailyBonusPanel;
  soundBoard_.PlaySounds(SoundOf(&mainChest), soundBoard_.chestButtonAudio, true);
  soundBoard_.PlaySounds(SoundOf(panel.orginalUI ? &panel.orginalUI->gameObject() : nullptr), pointRewardAudio, true);
  if (panel.eventShow.size() > 1) SetActive(panel.eventShow[1], false);
  ShakeChest(mainChest, kChestOpening);
  if (panel.warningUI) panel.warningUI->gameObject().SetActive(true);

  co_await engine::WaitSeconds{kChestOpening};
  mainChest.SetActive(false);
  engine::GameObject* coin = panel.eventShow.empty() ? nullptr : panel.eventShow[0];
  const int coins = addRandomCoins();
  // The coin that comes out of the chest says what it paid.
  panel.SetText("+" + std::to_string(coins));
  if (coin) {
    coin->SetWorldPosition(mainChest.WorldPosition());
    coin->SetActive(true);
  }
  // The coins and the day's mark land together: a stop in between neither pays twice nor loses both.
  GameCenter::InOneTransaction([&] {
    coins_.CreditCoins(coins);
    DailyBonusCompleted();
  });
  host_.StartCoroutine(
      coins_.CoinsFlight(coins, coin ? coin->WorldPosition() : mainChest.WorldPosition(), {1, 1}, true));

  co_await engine::WaitSeconds{kBeforeSettled};
  MessageScript::openMessage = false;
  openDailyBonus = false;
  screen_.lockedWindows = true;
  co_await engine::WaitSeconds{kBeforeBoardFree};
  screen_.openHiddenBookPanel = false;
  RewardForUpdate();
}

void DailyBonus::DailyBonusCompleted() {
  if (fastChance) return;
  GameCenter::SaveRewardMark("dtr", NextBonusMoment());
  GameCenter::SaveRewardMark("dvt", 0);
  GameCenter::SaveRewardMark("dbc", GameCenter::LoadGame("dbc", 0) + 1);
  if (NotificationCall::Core) NotificationCall::Core->DailyBonus();
}

void DailyBonus::DailyBonusClose() {
  screen_.openHiddenBookPanel = false;
  MessageScript::openMessage = false;
  openDailyBonus = false;
  screen_.lockedWindows = true;
  if (dailyBonusPanel) dailyBonusPanel->gameObject().SetActive(false);
  if (dailyPrizeWheel) dailyPrizeWheel->gameObject().SetActive(false);
  RewardForUpdate();
}

engine::Routine DailyBonus::FastNewChance() {
  // The extra chance is the video's reward and nothing else's.
  if (!(prizeWheel ? dailyPrizeWheel != nullptr : dailyBonusPanel != nullptr)) co_return;
  const bool watched = co_await GameCenter::PlayRewardedVideo();
  if (!watched) co_return;
  fastChance = true;
  if (prizeWheel) {
    OpenPrizeWheel(false);
    co_return;
  }
  chestOpening = false;
  ResetBonusPanel(*dailyBonusPanel);
  screen_.openHiddenBookPanel = true;
}

engine::Routine DailyBonus::SpinnerRestart() {
  const bool watched = co_await GameCenter::PlayRewardedVideo();
  if (!dailyPrizeWheel) co_return;
  if (!watched) {
    dailyPrizeWheel->ExitPrizeWheel();
    co_return;
  }
  dailyPrizeWheel->AgainPrizeWheel();
  GameCenter::SendEvents(GameCenter::AnalyticsEventType::VideoAds, "FREE_SPINNER");
}

bool DailyBonus::ChapterChestDue() const {
  return !screen_.previousLevels() && GameCenter::LoadGame(kChapterChestKey, 0) < screen_.chapterNumber();
}

void DailyBonus::ShowChapterChest() {
  SetActive(chapterChest, ChapterChestDue());
  SetActive(mainChestOpen, false);
  if (chapterCompletedReward) chapterCompletedReward->SetText("");
}

engine::Routine DailyBonus::OpenRandomChest(engine::GameObject& mainChest) {
  if (!ChapterChestDue()) co_return;
  const int coins = addRandomCoins();
  // Paid with its mark at the tap: a stop during the opening neither loses the chest nor pays it twice.
  GameCenter::InOneTransaction([&] {
    coins_.CreditCoins(coins);
    GameCenter::SaveRewardMark(kChapterChestKey, screen_.chapterNumber());
  });
  soundBoard_.PlaySounds(SoundOf(coins_.coinsNumberText ? &coins_.coinsNumberText->gameObject() : nullptr),
                         soundBoard_.chestButtonAudio, true);
  ShakeChest(mainChest, kChapterChestOpening);

  co_await engine::WaitSeconds{kChapterChestOpening};
  mainChest.SetActive(false);
  engine::Vec2 from = mainChest.WorldPosition();
  if (mainChestOpen) {
    mainChestOpen->SetWorldPosition(from);
    mainChestOpen->SetActive(false);
    mainChestOpen->SetActive(true);
    from = mainChestOpen->WorldPosition();
  }
  host_.StartCoroutine(coins_.CoinsFlight(coins, from, {1, 1}, true));
  if (chapterCompletedReward) chapterCompletedReward->SetText("+" + std::to_string(coins));
}

void DailyBonus::RewardForUpdate() {
  if (!StartupGame::Core) return;
  const rewUp& update = StartupGame::Core->updateReward;
  if (update.reward < 1 || update.reward > kMaxUpdateReward) return;
  if (update.version != AppVersion() || update.code.empty()) return;
  if (GameCenter::LoadGame("pdfrSu", kNoUpdateReward) == update.code) return;
  GameCenter::InOneTransaction([&] {
    GameCenter::SaveRewardMark("pdfrSu", update.code);
    coins_.RewardGameUpdate(update.reward, ScreenText::Of("جایزه آپدیت"),
                           ScreenText::Of("تبریک!\nجایزه بروز رسانی را گرفتی"), "");
  });
}

std::string DailyBonus::AppVersion() {
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  return settings ? settings->GetString("app_version", "1.0") : "1.0";
}
