/*
 * Counts a finished challenge round up on the result panel and books what it earned.
 * ChallengeResultCount is a coroutine: each pass of its loop moves the bar toward the final
 * percentage, marks the milestones reached and sums their coins in a local total. After the loop
 * the coins are credited and SetTotalScore is called in one transaction. SetTotalScore raises the
 * day's best and the statistics, and the best from before that call decides which milestones were
 * already paid. Timed waits then reveal the coins, the balance and the replay buttons.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "core/item_script.h"
#include "level/game_manager.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/random.h"
#include "platform/engine/slider.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/time.h"
#include "startup/remote_settings.h"

namespace {

constexpr int kMilestones = 3;
// The result panel's items after the milestones' paid marks.
constexpr int kResultButtons = 3;
constexpr int kVideoReplay = 4;
constexpr int kSpecialWordsLeft = 5;
constexpr int kBalance = 6;
constexpr float kCountRate = 25;  // percent a second
constexpr int kFramesPerPoint = 4;
constexpr float kCountPointSpeed = 12;
constexpr float kCoinsDelay = 0.6f;
constexpr float kCoinsTextDelay = 0.6f;  // after the coins' flight starts
constexpr float kCoinsRight = 1.5f;      // world units
constexpr float kStepDelay = 0.5f;
constexpr float kButtonsDelay = 0.7f;


}  // namespace

// The counting loop in ChallengeResultCount reads this flag on its next pass and jumps to the end;
// the waits after the loop keep their length.
void GameManager::SetFastCompletedPoints() { fastCompletedPoints = true; }

void GameManager::SetTotalScore(int score) {
  chtag& stats = GameCenter::new_chtag;
  chstore_m& day = challengeStore.mst;
  // The gain must be taken before day.points is overwritten. With a best of 120, a score of 150
  // adds 30 and becomes the best; a later 100 adds nothing.
  stats.score += std::max(0, score - day.points);
  if (day.points < score) {
    day.points = score;
    stats.day_score = score;
    SaveChallengeData();
  }
  // The stored flag keeps a second result from counting the same day again: id goes up only while
  // it reads 0.
  if (GameCenter::LoadGame("nday", 0) == 0) {
    GameCenter::SaveGame("nday", 1);
    ++stats.id;
  }
  GameCenter::SaveChallengeTags();
}

engine::Routine GameManager::ChallengeResultCount() {
  ItemScript* panel = challengeCompletedPanel;
  if (!panel) co_return;
  const bool timedOut = chal_time && chal_time->timeout;
  const int final = currentChallengeValue;
  const int target = maxChallengeValue;
  spdlog::info("[Challenge] result: {} of {}", final, target);
  panel->gameObject().SetActive(true);
  if (timedOut) {
    if (panel->warningUI) panel->warningUI->gameObject().SetActive(true);
  } else {
    soundBoard.PlaySounds(panel->gameObject().GetComponent<engine::SoundSource>(), soundBoard.victorySelectAudio, false);
  }

  // What the day's best already paid counts as paid.
  bool paid[kMilestones] = {};
  // Must be read before SetTotalScore raises it. An id of 1 marks milestones 0 and 1 as paid, and
  // -1 marks none.
  const int best = challengeStore.mst.points;
  const int paidBefore = best > 0 ? GetPointsScore(ChallengePercent(best, target)).id : -1;
  const auto markPaid = [panel](int i) {
    // Items 0 and 1 of eventShow are the flying points' start and end, so milestone i sits at i +
    // 2 there but at i in eventHidden.
    SetActive(engine::ItemAt(panel->eventShow, i + 2), false);
    SetActive(engine::ItemAt(panel->eventHidden, i), true);
  };
  for (int i = 0; i < kMilestones; ++i) {
    paid[i] = i <= paidBefore;
    if (paid[i]) markPaid(i);
    panel->SetExtraText(i, "+" + std::to_string(GetPointsCoin(i + 1)));
  }
  SetActive(chapterMenu.clickOff, false);

  int coins = 0;
  // Runs on every pass with a growing percentage; the paid flags let a milestone add its coins
  // once. A jump over several milestones pays them all, since the loop starts at 0.
  const auto payUpTo = [&](int percent) {
    for (int i = 0; i <= GetPointsScore(percent).id && i < kMilestones; ++i) {
      if (paid[i]) continue;
      paid[i] = true;
      coins += GetPointsCoin(i + 1);
      markPaid(i);
    }
  };
  const auto show = [&](float percent, int score) {
    SetBarPercent(*panel, percent);
    panel->SetText(std::to_string(score) + "/" + std::to_string(target));
    panel->SetExtraText(3, std::to_string(std::max(0, final - score)));
  };

  float from = 0;
  // Counted anew: the word that ended the round may have come while an earlier word's bar still moved,
  // whose routine then took the round to this count with that word's share of the target.
  float to = target > 0 ? static_cast<float>(final) / static_cast<float>(target) * 100.f : 0.f;
  float spread = engine::Random::Range(0.f, 30.f);
  int frame = 0;
  int point = 0;
  int launched = 0;
  while (from < to) {
    if (fastCompletedPoints) {
      // Milestones the skipped passes would have reached are paid here in one call; the show after
      // the loop draws the final state.
      from = to = static_cast<float>(ChallengePercent(final, target));
      payUpTo(static_cast<int>(from));
      spdlog::info("Out Coins: {}", coins);
      break;
    }
    from = std::min(to, from + kCountRate * engine::Time::deltaTime);
    show(from, static_cast<int>(from / 100.f * target));
    payUpTo(static_cast<int>(from));
    engine::GameObject* start = engine::ItemAt(panel->eventShow, 0);
    engine::GameObject* end = engine::ItemAt(panel->eventShow, 1);
    // The frame count goes up on every pass, whatever the later conditions say. More than one
    // effect is required because the next line divides by MaxPointsEffect() - 1. Launches stop at
    // one per point scored.
    if (++frame % kFramesPerPoint == 0 && MaxPointsEffect() > 1 && start && end && launched < final) {
      point = (point + 1) % (MaxPointsEffect() - 1);
      if (!CheckPointsEffect(point) && pointsEffect[point]) {
        spread += 70;
        PointUpdate(*pointsEffect[point], start->WorldPosition(), *end, spread, kCountPointSpeed);
        ++launched;
      }
    }
    co_await engine::NextFrame{};
  }

  // Drawn again outside the loop, which does not run for a score of zero and leaves early on a
  // skip.
  show(to, final);
  panel->SetExtraText(3, "0");
  SetActive(engine::ItemAt(panel->eventShow, 0), false);
  RefreshChallengeBar(to, final);
  chtag& stats = GameCenter::new_chtag;
  if (timedOut) {
    // SetTotalScore saves this same object, so these counts must go up before that call.
    ++stats.lost;
    ++stats.re_lost;
  } else {
    if (panel->orginalUI) panel->orginalUI->gameObject().SetActive(true);
    ++stats.win;
    ++stats.re_win;
  }
  // The milestones' coins, the day's best that marks them paid and the statistics land together: a
  // stop between them would pay the same milestones again.
  GameCenter::InOneTransaction([&] {
    if (coins > 0) {
      // The member does the crediting; the bare name is the local sum of this round's milestones.
      this->coins.CreditCoins(coins);
      stats.reward += coins;
    }
    SetTotalScore(final);
  });
  spdlog::info("[Challenge] paid {} coins for the milestones", coins);
  // Set once the payment is booked and before the waits, so it does not depend on the animations
  // finishing.
  challengeResultShown = true;
  if (coins > 0) {
    co_await engine::WaitSeconds{kCoinsDelay};
    engine::GameObject* origin = panel->mainTextUI ? &panel->mainTextUI->gameObject() : &panel->gameObject();
    StartCoroutine(this->coins.CoinsFlight(
        coins, origin->WorldPosition() + engine::Vec2{kCoinsRight * Coins::worldUnit, 0}, {1.45f, 1.45f}, true));
    co_await engine::WaitSeconds{kCoinsTextDelay};
    panel->SetMainText("+" + std::to_string(coins));
    if (panel->mainTextUI) panel->mainTextUI->gameObject().SetActive(true);
  }
  co_await engine::WaitSeconds{kStepDelay};
  const std::vector<bool>& specials = challengeStore.mst.specials;
  const bool specialsLeft = std::find(specials.begin(), specials.end(), false) != specials.end();
  SetActive(engine::ItemAt(panel->eventHidden, kSpecialWordsLeft), specialsLeft);
  co_await engine::WaitSeconds{kStepDelay};
  panel->SetExtraText(4, std::to_string(GameCenter::w_coins()));
  SetActive(engine::ItemAt(panel->eventHidden, kBalance), true);
  co_await engine::WaitSeconds{kButtonsDelay};
  // The count is over: the way on, with the fee of a replay and its free and video forms.
  SetActive(chapterMenu.clickOff, false);
  for (engine::Button* skip : panel->extraButtonItem)
    if (skip) skip->gameObject().SetActive(false);
  SetActive(engine::ItemAt(panel->eventHidden, kResultButtons), true);
  SetActive(engine::ItemAt(panel->eventHidden, kVideoReplay),
            GameCenter::VideoFullAccess() && !RemoteSettings::free_replay);
  // A price beside its coin, as on the menu's panel: a leading minus lands on the wrong side in a
  // right-to-left line.
  panel->SetMainText2(std::to_string(kChallengeFee));
  // The two buttons follow free_replay in opposite ways, so at most one of them is active.
  if (panel->buttonItem) panel->buttonItem->gameObject().SetActive(!RemoteSettings::free_replay);
  if (panel->buttonItem2) panel->buttonItem2->gameObject().SetActive(RemoteSettings::free_replay);
}
