/*
 * Builds random letter strings and counts how many different ones are possible. Text is decoded to
 * whole characters before it is shuffled or cut, so a Persian letter of several bytes is never
 * split. MainWord uses StringCount to know when further shuffles are pointless.
 */
#include "core/program.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "platform/engine/random.h"
#include "platform/engine/utf8.h"

// Takes one draw from the game's random source, so each call also moves that sequence on by a
// step.
Program::Generator Program::FreshGenerator() { return Generator{engine::Random::Engine()()}; }

std::string Program::MainWord(std::string_view str, int len, int maxID, int isDone) {
  std::u32string letters = engine::utf8::Decode(str);
  // A negative len becomes 0, and one beyond the text takes all of it.
  const std::size_t take = std::min<std::size_t>(std::max(len, 0), letters.size());
  Generator rng = FreshGenerator();
  std::set<std::string> collected;
  // Past every string there is, more shuffles find nothing new.
  const std::uint64_t reachable = std::min<std::uint64_t>(StringCount(str, len), std::max(isDone, 0));
  for (int id = 0; id < maxID && collected.size() < reachable; ++id) {
    Shuffle(letters, rng);
    collected.insert(engine::utf8::Encode(std::u32string_view(letters).substr(0, take)));
  }
  std::string text;
  for (const std::string& s : collected) text += s + "\n";
  text += "TOTAL WORDS: " + std::to_string(collected.size()) + "\n\n";
  return text;
}

std::uint64_t Program::StringCount(std::string_view str, int len) {
  const std::u32string letters = engine::utf8::Decode(str);
  // A len of 0 passes and gives 1, for the empty string.
  if (len < 0 || static_cast<std::size_t>(len) > letters.size()) return 0;
  std::map<char32_t, int> repeats;
  for (char32_t c : letters) ++repeats[c];
  constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
  // Both helpers stop at the top value instead of wrapping round, so a huge count never looks
  // small.
  const auto add = [](std::uint64_t a, std::uint64_t b) { return a > kTop - b ? kTop : a + b; };
  const auto times = [](std::uint64_t a, std::uint64_t b) { return b != 0 && a > kTop / b ? kTop : a * b; };
  // strings[t]: the different strings of t characters from the letters taken so far. Adding a letter
  // that repeats m times puts j of it (j <= m) among t places: choose(t, j) ways for each shorter string.
  std::vector<std::uint64_t> strings(static_cast<std::size_t>(len) + 1, 0);
  strings[0] = 1;
  for (const auto& [letter, m] : repeats) {
    std::vector<std::uint64_t> next(strings.size(), 0);
    for (std::size_t t = 0; t < strings.size(); ++t) {
      std::uint64_t choose = 1;  // choose(t, j)
      for (std::size_t j = 0; j <= std::min<std::size_t>(m, t); ++j) {
        // Each step multiplies before it divides, which keeps the division exact: choose(4, 2) is
        // 4 * 3 / 2 = 6. A product already held at the top is not divided, or it would pass for a
        // real count.
        if (j > 0) choose = times(choose, t - j + 1) == kTop ? kTop : times(choose, t - j + 1) / j;
        // For "aab" and len 2, the letter a turns {1, 0, 0} into {1, 1, 1}; then b gives next[2] =
        // 1 + 2 * 1 = 3. It reads strings, not next, so that a letter is not used more than m
        // times.
        next[t] = add(next[t], times(strings[t - j], choose));
      }
    }
    strings = std::move(next);
  }
  return strings[static_cast<std::size_t>(len)];
}

std::string Program::RandomString(int n, std::string_view chars, Generator& rng) {
  std::u32string letters = engine::utf8::Decode(chars);
  Shuffle(letters, rng);
  // Without the max, a negative n would turn into a huge size and return the whole text.
  return engine::utf8::Encode(std::u32string_view(letters).substr(0, std::max(n, 0)));
}

std::string Program::RandomStringMain(std::string_view mainString) {
  Generator rng = FreshGenerator();
  const int length = static_cast<int>(engine::utf8::Length(mainString));
  return RandomString(length, mainString, rng);
}
