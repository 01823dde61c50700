#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random source of the game, so that a fixed seed replays a whole session.
class Random {
 public:
  static void Seed(std::uint64_t seed) { Engine().seed(seed); }
  // [min, max) like the engine we replace; max <= min gives min.
  static int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
  }
  // [min, max)
  static float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(Engine());
  }
  static float Value() { return Range(0.f, 1.f); }

  static std::mt19937_64& Engine() {
    static std::mt19937_64 engine{std::random_device{}()};
    return engine;
  }
};

}  // namespace engine
