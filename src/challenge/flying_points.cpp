/*
 * Launches flying points from a pool and plays the effects where they land. A pool entry is free
 * while its game object is inactive: AddPointEffect picks free entries, and PointUpdate gives each
 * one its start, target, speed and heading before switching it on. The end of a flight comes back
 * through PointLanded, which tells the owner's hook first, then places the burst and plays the
 * sound. The number launched is returned so that the caller knows when no landing will follow.
 */
#include "challenge/flying_points.h"

#include <utility>
#include <vector>

#include "audio/sound_board.h"
#include "board/word_write_text.h"
#include "challenge/move_effect.h"
#include "core/item_script.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/random.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/time.h"

namespace {

constexpr float kSpreadStep = 70;
constexpr float kSpeedMin = 30;
constexpr float kSpeedMax = 38;
constexpr float kHeadingBase = -75;
constexpr float kRecentLaunch = 0.2f;
constexpr int kPointsBurstParticles = 12;

}  // namespace

// The bar is kept as a reference to the owner's pointer, so a bar assigned after construction is
// seen here; that pointer variable must outlive this object.
FlyingPoints::FlyingPoints(SoundBoard& soundBoard, ItemScript* const& challengeBar, std::function<void()> landed)
    : soundBoard_(soundBoard), challengeBar_(challengeBar), landed_(std::move(landed)) {}

int FlyingPoints::MaxPointsEffect() const { return static_cast<int>(pointsEffect.size()); }

bool FlyingPoints::CheckPointsEffect(int id) const {
  return id >= 0 && id < MaxPointsEffect() && pointsEffect[id] && pointsEffect[id]->gameObject().activeSelf();
}

engine::GameObject* FlyingPoints::PointsTarget() const {
  return challengeBar_ && !challengeBar_->eventShow.empty() ? challengeBar_->eventShow.front() : nullptr;
}

void FlyingPoints::PointUpdate(MoveEffect& point, engine::Vec2 from, engine::GameObject& target, float spread,
                              float add_speed) {
  point.heading = kHeadingBase + spread;
  point.startPosition = from;
  point.speed = engine::Random::Range(kSpeedMin, kSpeedMax) + add_speed;
  point.timerFor = engine::Time::time;
  point.endPosition = &target;
  // Captures `this`, so this object must stay at its address for as long as a launched point can
  // still land.
  point.landed = [this](engine::GameObject& at, float flown) { PointLanded(at, flown); };
  point.gameObject().SetWorldPosition(from);
  point.gameObject().SetActive(true);
}

int FlyingPoints::AddPointEffect(int maxPoints, const std::vector<engine::Vec2>& from, engine::GameObject& target,
                                float add_speed) {
  if (from.empty()) return 0;
  float spread = engine::Random::Range(0.f, 30.f);
  int launched = 0;
  for (int i = 0; i < MaxPointsEffect() && launched < maxPoints; ++i) {
    if (CheckPointsEffect(i) || !pointsEffect[i]) continue;
    // With a random start of 10, the first three headings are 5, 75 and 145.
    spread += kSpreadStep;
    // Places are cycled by launch count, not by pool index: five points from three places start at
    // 0, 1, 2, 0, 1.
    PointUpdate(*pointsEffect[i], from[launched % from.size()], target, spread, add_speed);
    ++launched;
  }
  return launched;
}

int FlyingPoints::AddPointEffect(int maxPoints, const std::vector<WordWriteText*>& totalWords, float add_speed) {
  std::vector<engine::Vec2> from;
  for (const WordWriteText* cell : totalWords)
    if (cell) from.push_back(cell->gameObject().WorldPosition());
  engine::GameObject* target = PointsTarget();
  return target ? AddPointEffect(maxPoints, from, *target, add_speed) : 0;
}

void FlyingPoints::PointLanded(engine::GameObject& target, float flown) {
  landed_();
  if (hitEffect) {
    engine::GameObject& burst = hitEffect->gameObject();
    // After a flight of 0.2 s or more the burst goes off and on again; a shorter one leaves it on,
    // so it is just moved and given more particles.
    if (flown >= kRecentLaunch) burst.SetActive(false);
    burst.SetWorldPosition(target.WorldPosition());
    burst.SetActive(true);
    hitEffect->Emit(kPointsBurstParticles);
  }
  HitPoint_Event();
}

void FlyingPoints::HitPoint_Event() {
  if (challengeBar_)
    soundBoard_.PlaySounds(challengeBar_->gameObject().GetComponent<engine::SoundSource>(), addPointChallenge, false);
}
