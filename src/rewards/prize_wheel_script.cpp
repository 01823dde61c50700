#include "rewards/prize_wheel_script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "level/game_manager.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/time.h"

namespace {
constexpr float kCoastingSteps = 10000;
constexpr float kCoastingStepsASecond = 4000;
constexpr float kRewardDelay = 1;
// The pointer's swing plays at this many degrees a second of the wheel; slower wheels swing at
// the rate of the slowest.
constexpr float kArrowDegrees = 90;
constexpr float kSlowestArrow = 30;
}  // namespace

void PrizeWheelScript::Start() {
  // Drawn from the game's one source, so a seeded run spins the same wheel.
  Rand.seed(static_cast<std::mt19937::result_type>(engine::Random::Range(0, INT_MAX)));
  Core = this;
  restartByVideoCounter = 0;
  for (int i = 0; i < Sectors(); ++i)
    if (coinAxis[i] && i < static_cast<int>(rewardCoins.size())) coinAxis[i]->SetText(std::to_string(rewardCoins[i]));
  WheelAxisNumber = static_cast<float>(Draw(0, 360) / 10 * 10);
  SetupWheel();
}

void PrizeWheelScript::OnDestroy() {
  if (Core == this) Core = nullptr;
}

int PrizeWheelScript::Draw(int min, int maxExclusive) {
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Rand);
}

void PrizeWheelScript::Play(const engine::ClipRef& clip) {
  if (GameManager::Core)
    GameManager::Core->soundBoard.PlaySounds(gameObject().GetComponent<engine::SoundSource>(), clip, true);
}

void PrizeWheelScript::Turn() {
  if (wheelAxisPanel) wheelAxisPanel->localRotation = WheelAxisNumber;
}

void PrizeWheelScript::SetupWheel() {
  SpeedLow = kSlowing;
  SetActive(startButton, false);
  SetActive(startButton, true);
  SetActive(stopButton, false);
  Turn();
  ++restartByVideoCounter;
}

void PrizeWheelScript::WheelStart() {
  if (prizeWheelStart) return;
  SetActive(startButton, false);
  SetActive(stopButton, false);
  TimeToStop = engine::Time::unscaledTime;
  PickTimeToStop = static_cast<float>(Draw(0, static_cast<int>(kCoastingSteps))) / kCoastingStepsASecond;
  wheelSpeed = kFullSpeed;
  wheelAxisRight = Draw(0, 1000) <= 500;
  completedPrizeWheel = false;
  // Expecting the sector under the pointer ticks at once.
  axisID_last = GetAxisID();
  WheelArrow();
  wheelStated = true;
  prizeWheelStart = true;
  Play(buttons);
}

void PrizeWheelScript::WheelStopAndBegin() {
  SetActive(stopButton, false);
  wheelStated = true;
  Play(buttons);
}

int PrizeWheelScript::SectorAt(float angle, int sectors) {
  if (sectors <= 0) return 0;
  // nearbyint rounds halves to the even neighbour.
  const long nearest = std::lround(std::nearbyint(angle / (360.f / static_cast<float>(sectors))));
  return static_cast<int>(((nearest % sectors) + sectors) % sectors);
}

int PrizeWheelScript::GetAxisID() const { return SectorAt(WheelAxisNumber, Sectors()); }

void PrizeWheelScript::WheelArrow() {
  if (wheelAxisArrow) {
    if (wheelAnimation) wheelAxisArrow->SetEnabled(true);
    wheelAxisArrow->speed = std::max(wheelSpeed, kSlowestArrow) / kArrowDegrees;
  }
  const int sector = GetAxisID();
  if (sector != axisID_last) return;
  Play(wheelSound);
  const int n = std::max(Sectors(), 1);
  axisID_last = ((wheelAxisRight ? sector - 1 : sector + 1) + n) % n;
  if (wheelAnimation && wheelAxisArrow) wheelAxisArrow->Play(wheelAxisRight ? "wheel_arrow_right" : "wheel_arrow_left");
}

void PrizeWheelScript::Update() {
  if (completedPrizeWheel) return;
  if (wheelStated && engine::Time::unscaledTime - TimeToStop >= PickTimeToStop)
    wheelSpeed = std::max(0.f, wheelSpeed - SpeedLow * engine::Time::unscaledDeltaTime);
  if (wheelSpeed > 0) {
    engine::Engine::current().RequestNextFrame();
    WheelAxisNumber += (wheelAxisRight ? -wheelSpeed : wheelSpeed) * engine::Time::smoothDeltaTime;
    // Keeps the turn past a full circle: a reset to 0 would jump the wheel under the pointer.
    WheelAxisNumber = std::fmod(WheelAxisNumber, 360.f);
    Turn();
    WheelArrow();
  } else if (prizeWheelStart) {
    prizeWheelStart = false;
    completedPrizeWheel = true;
    wheelSpeed = 0;
    StartCoroutine(WheelReward());
  }
}

engine::Routine PrizeWheelScript::WheelReward() {
  stoppedSector = std::clamp(GetAxisID(), 0, std::max(Sectors() - 1, 0));
  paidCoins = stoppedSector < static_cast<int>(rewardCoins.size())
                  ? std::min(rewardCoins[stoppedSector], kMostPaid)
                  : 0;
  Turn();
  GameManager* gm = GameManager::Core;
  // The coins and the day's mark land at the stop, together: leaving during the pause before the
  // dialog neither loses the coins nor leaves the day open.
  GameCenter::InOneTransaction([&] {
    if (gm) gm->coins.CreditCoins(paidCoins);
    if (gm && dayBonusSpin) gm->DailyBonusCompleted();
  });
  dayBonusSpin = false;
  Play(winSound);
  co_await engine::WaitSeconds{kRewardDelay};
  if (gm)
    gm->coins.RewardDialog(paidCoins, ScreenText::Of("جایزه گردونه"), ScreenText::Of("تبریک!\nجایزه را گرفتی"),
                     "PrizeWheel_Reward");
}

engine::Routine PrizeWheelScript::RestartPrizeWheel() {
  // The reward dialog closes in this frame.
  co_await engine::NextFrame{};
  auto dialog = std::make_shared<DialogBox>();
  dialog->EventId = "RestartPrizeWheel";
  dialog->Title = ScreenText::Of("گردونه شانس");
  dialog->Text = ScreenText::Of("با تماشای یک تبلیغ گردونه را دوباره بچرخون و جایزه بگیر!");
  dialog->VerifyText = ScreenText::Of("قبول");
  dialog->CancelText = ScreenText::Of("نه");
  MessageScript::Open(dialog);
}

void PrizeWheelScript::AgainPrizeWheel() {
  auto dialog = std::make_shared<DialogBox>();
  dialog->EventId = "AgainPrizeWheel";
  dialog->Title = ScreenText::Of("گردونه شانس");
  dialog->Text = ScreenText::Of("حالا میتونی گردونه را بچرخونی");
  dialog->VerifyText = ScreenText::Of("باشه");
  dialog->Cancel = false;
  MessageScript::Open(dialog);
}

void PrizeWheelScript::ExitPrizeWheel() {
  if (GameManager::Core) GameManager::Core->DailyBonusClose();
}

bool PrizeWheelScript::Respond(const std::string& message_id, bool positive) {
  GameManager* gm = GameManager::Core;
  if (message_id == "PrizeWheel_Reward") {
    // One more spin is offered once a display.
    if (gm && gm->levelStartUp.GetUnlockedFeature && restartByVideoCounter == 1)
      StartCoroutine(RestartPrizeWheel());
    else
      ExitPrizeWheel();
  } else if (message_id == "RestartPrizeWheel") {
    if (positive && gm)
      gm->StartCoroutine(gm->SpinnerRestart());
    else
      ExitPrizeWheel();
  } else if (message_id == "AgainPrizeWheel") {
    // Closed or confirmed, the granted spin is set up: otherwise the wheel has no start and no exit.
    SetupWheel();
  } else {
    return false;
  }
  return true;
}
