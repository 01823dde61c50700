#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>

// Random letter strings and the letter shuffle. Shared by the game (the circle's rearrange) and the
// content authors' tools (src/tools), so that both shuffle the same way; it lives in core because
// neither owns it.
class Program {
 public:
  using Generator = std::mt19937_64;

  // Fisher–Yates: for n from the length down to 2, swap item n−1 with item k, k uniform in [0, n−1].
  template <std::ranges::random_access_range Items>
  static void Shuffle(Items& array, Generator& rng) {
    for (std::size_t n = std::ranges::size(array); n >= 2; --n) {
      const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
      using std::swap;
      swap(array[n - 1], array[k]);
    }
  }

  // Up to maxID shuffles of str's characters, each cut to its first len characters; stops once
  // isDone different strings are collected. They come sorted, one a line, then
  // "TOTAL WORDS: " with their count and two line breaks.
  static std::string MainWord(std::string_view str, int len, int maxID, int isDone);
  // How many different strings of len characters str's characters make, each used at most once;
  // held at UINT64_MAX.
  static std::uint64_t StringCount(std::string_view str, int len);
  // The first n characters of chars after a shuffle.
  static std::string RandomString(int n, std::string_view chars, Generator& rng);
  // The text shuffled with a freshly seeded generator.
  static std::string RandomStringMain(std::string_view mainString);

 private:
  // Seeded from the game's random source, so that a fixed seed replays the tools too.
  static Generator FreshGenerator();
};
