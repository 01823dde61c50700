#pragma once

#include <memory>
#include <vector>

#include "platform/engine/bitmap.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

// A burst of sprites flying out from the object and fading, from a fixed pool.
class ParticleBurst : public Component {
 public:
  std::shared_ptr<const Bitmap> sprite;  // none: small white squares
  Color color = Color::White();
  float lifetime = 0.8f;
  float speedMin = 150, speedMax = 450;  // canvas units per second
  float sizeMin = 10, sizeMax = 24;
  float gravity = 600;
  int maxParticles = 200;

  void Emit(int count);
  int aliveCount() const;

  void Awake() override { pool_.reserve(maxParticles); }
  void Update() override;
  void Draw(DrawList& list, const DrawContext& context) override;

 private:
  struct Particle {
    Vec2 position, velocity;  // in the object's space
    float age, life, size, spin;
  };
  std::vector<Particle> pool_;
};

}  // namespace engine
