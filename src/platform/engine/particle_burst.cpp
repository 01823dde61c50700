/*
 * Emit fills the pool, Update ages, moves and removes particles, and Draw derives fade and
 * rotation from each particle's age. Update requests another frame while it finds particles, so
 * the animation keeps itself running until the pool is empty.
 */
#include "platform/engine/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/draw_context.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace engine {

void ParticleBurst::Emit(int count) {
  // The cap counts living particles: with a maximum of 200 and 190 alive, a call for 30 adds 10.
  for (int i = 0; i < count && static_cast<int>(pool_.size()) < maxParticles; ++i) {
    const float angle = Random::Range(0.f, 6.2831853f);
    const float speed = Random::Range(speedMin, speedMax);
    // Life varies from 70 to 100 percent of lifetime, so a burst doesn't vanish all at once. The
    // last value is spin in degrees per second.
    pool_.push_back({{0, 0},
                     {std::cos(angle) * speed, std::sin(angle) * speed},
                     0,
                     lifetime * Random::Range(0.7f, 1.f),
                     Random::Range(sizeMin, sizeMax),
                     Random::Range(-180.f, 180.f)});
  }
}

int ParticleBurst::aliveCount() const { return static_cast<int>(pool_.size()); }

void ParticleBurst::Update() {
  if (pool_.empty()) return;
  Engine::current().RequestNextFrame();
  const float dt = Time::deltaTime;
  for (Particle& p : pool_) {
    p.age += dt;
    p.velocity.y += gravity * dt;
    p.position += p.velocity * dt;
  }
  // Survivors have age below life, which keeps the fade in Draw above zero and its divisor
  // nonzero.
  std::erase_if(pool_, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleBurst::Draw(DrawList& list, const DrawContext& context) {
  const Bitmap& bitmap = sprite && !sprite->empty() ? *sprite : Image::White();
  for (const Particle& p : pool_) {
    const float fade = 1 - p.age / p.life;
    DrawCommand& c = list.Add();
    c.bitmap = &bitmap;
    // Read from the right: scale the bitmap to the particle's size, centre it on the origin, spin
    // it there, move it to its position, then apply the object's transform.
    c.transform = context.world * Affine::Translate(p.position) * Affine::Rotate(p.spin * p.age) *
                  Affine::Translate({-p.size / 2, -p.size / 2}) *
                  Affine::Scale({p.size / bitmap.width(), p.size / bitmap.height()});
    c.tint = color.WithAlpha(color.a * fade * context.alpha);
    c.SetFullOutline();
    c.clipped = context.clipped;
    c.clip = context.clip;
  }
}

}  // namespace engine
