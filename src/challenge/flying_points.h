#pragma once

#include <functional>
#include <vector>

#include "audio/game_sounds.h"
#include "platform/engine/audio_clip.h"
#include "platform/engine/math.h"

namespace engine {
class GameObject;
class ParticleBurst;
}  // namespace engine
class ItemScript;
class MoveEffect;
class SoundBoard;
class WordWriteText;

// The daily challenge's flying points: the pool the view fills, their launches toward a target (by
// default the challenge bar's end) and the burst and sound where one lands. It needs the sound
// settings, the challenge bar, whose source plays a landing, and a hook told of every landing.
class FlyingPoints {
 public:
  FlyingPoints(SoundBoard& soundBoard, ItemScript* const& challengeBar, std::function<void()> landed);

  // The pool and the burst where the points land.
  std::vector<MoveEffect*> pointsEffect;
  engine::ParticleBurst* hitEffect = nullptr;
  engine::ClipRef addPointChallenge = GameSounds::CoinAdd();

  // n points from the given places (cycled) toward a target, by default the bar's end; the number
  // launched.
  int AddPointEffect(int maxPoints, const std::vector<engine::Vec2>& from, engine::GameObject& target,
                     float add_speed);
  int AddPointEffect(int maxPoints, const std::vector<WordWriteText*>& totalWords, float add_speed);
  void PointUpdate(MoveEffect& point, engine::Vec2 from, engine::GameObject& target, float spread, float add_speed);
  bool CheckPointsEffect(int id) const;
  int MaxPointsEffect() const;
  engine::GameObject* PointsTarget() const;
  // A point reached its target `flown` seconds after its launch.
  void PointLanded(engine::GameObject& target, float flown);
  void HitPoint_Event();

 private:
  SoundBoard& soundBoard_;
  ItemScript* const& challengeBar_;
  std::function<void()> landed_;
};
