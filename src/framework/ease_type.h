#pragma once

namespace Game::Effects {

// The ease kinds of the tweening library (tweeny).
enum class EaseKind {
  Unset,
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased progress of `p` (0..1); Unset eases out like a quadratic, the library's usual default.
float Ease(EaseKind type, float p);

}  // namespace Game::Effects
