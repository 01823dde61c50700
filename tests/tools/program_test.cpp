/*
 * Arranges the letters of words at random and checks what must hold whatever is drawn: even
 * shuffles, no repeated string, no letter lost. Some calls draw from a generator passed in, others
 * from the engine's shared random state, so each test seeds the one its calls use. Generated text
 * is cut into lines, of which the last two are the total and an empty line.
 */
#include "core/program.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/random.h"
#include "platform/engine/utf8.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(ProgramShuffle, EveryOrderOfThreeEquallyOften) {
  Program::Generator rng(7);
  std::map<std::string, int> seen;
  constexpr int kRuns = 60000;
  for (int i = 0; i < kRuns; ++i) {
    std::string items = "abc";
    Program::Shuffle(items, rng);
    ++seen[items];
  }
  ASSERT_EQ(seen.size(), 6u);  // the unshuffled order too
  // 60000 / 6 = 10000 of each order, give or take 500; the standard deviation is about 91.
  // Swapping each place with any of the three would give about 8889 or 11111 and fail.
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, kRuns / 6, kRuns / 6 / 20) << order;
}

TEST(ProgramMainWord, FourLettersByTwoGiveTheTwelveOrderedPairsSorted) {
  engine::Random::Seed(1);
  const std::string text = Program::MainWord("کتاب", 2, 20000, 20000);
  ASSERT_TRUE(text.ends_with("TOTAL WORDS: 12\n\n"));
  std::vector<std::string> pairs = Lines(text);
  pairs.resize(pairs.size() - 2);  // the count line and the empty line
  ASSERT_EQ(pairs.size(), 12u);
  EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end()));
  // Equal strings are neighbours once sorted, so this finds any duplicate.
  EXPECT_EQ(std::adjacent_find(pairs.begin(), pairs.end()), pairs.end());
  for (const std::string& pair : pairs) {
    const std::u32string letters = engine::utf8::Decode(pair);
    ASSERT_EQ(letters.size(), 2u) << pair;
    EXPECT_NE(letters[0], letters[1]);
    EXPECT_NE(std::u32string(U"کتاب").find(letters[0]), std::u32string::npos);
  }
}

TEST(ProgramMainWord, StopsAtIsDoneAndWithinMaxId) {
  engine::Random::Seed(2);
  // The strings, the count line, the empty line.
  EXPECT_EQ(Lines(Program::MainWord("abcdef", 3, 20000, 5)).size(), 5u + 2);
  // Two tries may draw the same string twice, so one or two strings are accepted, and the total
  // must match their number.
  const std::vector<std::string> fewTries = Lines(Program::MainWord("abcdef", 3, 2, 20000));
  ASSERT_GE(fewTries.size(), 3u);
  EXPECT_LE(fewTries.size(), 2u + 2);
  EXPECT_EQ(fewTries[fewTries.size() - 2], "TOTAL WORDS: " + std::to_string(fewTries.size() - 2));
}

TEST(ProgramRandomString, KeepsTheLettersAndFollowsTheSeed) {
  engine::Random::Seed(3);
  const std::string first = Program::RandomStringMain("زرافه");
  std::u32string a = engine::utf8::Decode(first), b = U"زرافه";
  // Sorting both sides compares the letters and how often each occurs, whatever their order.
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
  engine::Random::Seed(3);
  EXPECT_EQ(Program::RandomStringMain("زرافه"), first);

  Program::Generator rng(4);
  const std::u32string two = engine::utf8::Decode(Program::RandomString(2, "abcd", rng));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_NE(two[0], two[1]);
}

}  // namespace
