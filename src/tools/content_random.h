#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/asset_crypto.h"

// The content build's only source of chance. SplitMix64 with our own draws and shuffle, so that a
// seed gives the same bytes with any standard library.
class ContentRandom {
 public:
  explicit ContentRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  // 0 to n - 1; n must be positive.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
  AssetCrypto::Salt Salt();

  template <class Container>
  void Shuffle(Container& items) {
    for (std::size_t n = items.size(); n > 1; --n) std::swap(items[n - 1], items[Below(n)]);
  }

 private:
  std::uint64_t state_;
};
