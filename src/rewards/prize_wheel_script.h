#pragma once

#include <random>
#include <string>
#include <vector>

#include "audio/game_sounds.h"
#include "platform/engine/component.h"

namespace engine {
class Animator;
class GameObject;
class SoundSource;
}  // namespace engine
class ItemScript;

// The daily bonus's wheel: start spins it at full speed in a random direction, it coasts for a
// random short time, slows at a constant rate and pays the sector under the pointer; the first spin
// of a display offers one more for a rewarded video. The last one created is Core.
class PrizeWheelScript : public engine::Component {
 public:
  static inline PrizeWheelScript* Core = nullptr;
  static constexpr float kFullSpeed = 1000;  // degrees per second
  static constexpr float kSlowing = 400;     // degrees per second squared
  static constexpr int kMostPaid = 220;

  float WheelAxisNumber = 0;  // degrees, clockwise on screen
  float wheelSpeed = 0;
  engine::GameObject* wheelAxisPanel = nullptr;
  engine::Animator* wheelAxisArrow = nullptr;  // the pointer: "wheel_arrow_right", "wheel_arrow_left"
  std::vector<int> rewardCoins;
  // The sector labels; their number is the number of sectors. Sector k sits k sectors
  // anticlockwise of the pointer at angle 0, so turning the wheel by k sectors brings it under.
  std::vector<ItemScript*> coinAxis;
  engine::GameObject* startButton = nullptr;
  engine::GameObject* stopButton = nullptr;
  bool wheelAnimation = true;
  engine::ClipRef wheelSound = GameSounds::Tick();
  engine::ClipRef winSound = GameSounds::Fanfare();
  engine::ClipRef buttons = GameSounds::Tap();
  bool wheelAxisRight = false;              // turning towards smaller angles
  int axisID_last = 0;                      // the sector whose arrival ticks next
  bool wheelStated = false;                 // slowing down is allowed
  bool prizeWheelStart = false;             // a spin is running
  bool completedPrizeWheel = false;         // the last spin has stopped and paid
  int restartByVideoCounter = 0;            // set-ups since the wheel first showed in this scene
  float SpeedLow = kSlowing;
  std::mt19937 Rand;
  float TimeToStop = 0;      // when the spin started, unscaled seconds
  float PickTimeToStop = 0;  // coasting before slowing
  // The next stop is the day's bonus: its coins and the day's mark are saved together.
  bool dayBonusSpin = false;
  // The sector the last spin stopped on (-1 before one) and the coins it paid.
  int stoppedSector = -1;
  int paidCoins = 0;

  int Sectors() const { return static_cast<int>(coinAxis.size()); }
  void SetupWheel();
  void WheelStart();
  void WheelStopAndBegin();
  int GetAxisID() const;
  // The sector under the pointer at `angle` on a wheel of `sectors`: the nearest sector centre,
  // halves to the even index, either way round.
  static int SectorAt(float angle, int sectors);
  void WheelArrow();
  engine::Routine WheelReward();
  engine::Routine RestartPrizeWheel();
  void AgainPrizeWheel();
  void ExitPrizeWheel();
  // The answer to one of the wheel's dialogs; false for another dialog.
  bool Respond(const std::string& message_id, bool positive);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int Draw(int min, int maxExclusive);
  void Play(const engine::ClipRef& clip);
  void Turn();
};
