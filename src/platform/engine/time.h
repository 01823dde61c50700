#pragma once

#include <cstdint>

namespace engine {

// The frame clocks, written by the engine at the start of every frame. Scaled time stops while
// `timeScale` is 0 (pause); unscaled time never does.
struct Time {
  static inline float time = 0;
  static inline float unscaledTime = 0;
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float smoothDeltaTime = 0;
  static inline float timeScale = 1;
  static inline float fixedDeltaTime = 0.02f;
  static inline std::int64_t frameCount = 0;

  static void Reset() {
    time = unscaledTime = deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
    timeScale = 1;
    frameCount = 0;
  }
};

}  // namespace engine
