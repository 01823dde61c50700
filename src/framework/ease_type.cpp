/*
 * Maps each EaseKind to its tweeny easing, run from 0 to 1, so the result is a factor to
 * interpolate with. Quad, Sine and Expo are called quadratic, sinusoidal and exponential there.
 */
#include "framework/ease_type.h"

// tweeny uses the fixed-width integers without including their header.
#include <cstdint>
#include <tweeny/tweeny.h>

namespace Game::Effects {

float Ease(EaseKind type, float p) {
  using e = tweeny::easing;
  // There is no default label, so compilers that check enum switches can warn when a new kind
  // lacks a case.
  switch (type) {
    case EaseKind::Linear: return e::linear.run(p, 0.f, 1.f);
    // Slow start: a p of 0.5 gives 0.25.
    case EaseKind::InQuad: return e::quadraticIn.run(p, 0.f, 1.f);
    // Unset shares the OutQuad curve, where a p of 0.5 gives 0.75.
    case EaseKind::Unset:
    case EaseKind::OutQuad: return e::quadraticOut.run(p, 0.f, 1.f);
    case EaseKind::InOutQuad: return e::quadraticInOut.run(p, 0.f, 1.f);
    case EaseKind::InCubic: return e::cubicIn.run(p, 0.f, 1.f);
    case EaseKind::OutCubic: return e::cubicOut.run(p, 0.f, 1.f);
    case EaseKind::InOutCubic: return e::cubicInOut.run(p, 0.f, 1.f);
    case EaseKind::InSine: return e::sinusoidalIn.run(p, 0.f, 1.f);
    case EaseKind::OutSine: return e::sinusoidalOut.run(p, 0.f, 1.f);
    case EaseKind::InOutSine: return e::sinusoidalInOut.run(p, 0.f, 1.f);
    case EaseKind::InExpo: return e::exponentialIn.run(p, 0.f, 1.f);
    case EaseKind::OutExpo: return e::exponentialOut.run(p, 0.f, 1.f);
    case EaseKind::InOutExpo: return e::exponentialInOut.run(p, 0.f, 1.f);
    // The back and elastic curves leave the 0 to 1 range on the way, so callers must accept such
    // factors; InBack at 0.5 is about -0.09.
    case EaseKind::InBack: return e::backIn.run(p, 0.f, 1.f);
    case EaseKind::OutBack: return e::backOut.run(p, 0.f, 1.f);
    case EaseKind::InOutBack: return e::backInOut.run(p, 0.f, 1.f);
    case EaseKind::InElastic: return e::elasticIn.run(p, 0.f, 1.f);
    case EaseKind::OutElastic: return e::elasticOut.run(p, 0.f, 1.f);
    case EaseKind::InOutElastic: return e::elasticInOut.run(p, 0.f, 1.f);
    case EaseKind::InBounce: return e::bounceIn.run(p, 0.f, 1.f);
    case EaseKind::OutBounce: return e::bounceOut.run(p, 0.f, 1.f);
    case EaseKind::InOutBounce: return e::bounceInOut.run(p, 0.f, 1.f);
  }
  // Reached only by a value that is no enumerator, such as a cast integer; progress then stays
  // linear.
  return p;
}

}  // namespace Game::Effects
