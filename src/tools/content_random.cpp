/*
 * Advances a 64-bit state by one step per draw and scrambles a copy, so the order of calls decides
 * every value.
 */
#include "tools/content_random.h"

std::uint64_t ContentRandom::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

AssetCrypto::Salt ContentRandom::Salt() {
  AssetCrypto::Salt salt{};
  std::uint64_t bits = Next();
  for (auto& byte : salt) {
    byte = static_cast<std::uint8_t>(bits);
    bits >>= 8;
  }
  return salt;
}
