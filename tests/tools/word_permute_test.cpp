/*
 * Holds WordPermute::Arrangements to written-out lists, where order counts, and to a product of
 * choices. It then serves as the reference for Program::StringCount on short words; the longest
 * words are only counted, against fixed numbers.
 */
#include "tools/word_permute.h"

#include <cstdint>
#include <ostream>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/program.h"

namespace {

struct PermuteCase {
  const char* word;
  int length;
  std::vector<std::string> arrangements;
  // Lets GoogleTest print a failing case as word and length rather than as raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const PermuteCase& c) { return out << c.word << " " << c.length; }
};

class WordPermuteArrangements : public ::testing::TestWithParam<PermuteCase> {};

TEST_P(WordPermuteArrangements, ListsEachArrangementOnceInRecursionOrder) {
  EXPECT_EQ(WordPermute::Arrangements(GetParam().word, GetParam().length), GetParam().arrangements);
}

// Order follows positions in the word, not the alphabet: "ددا" starts with د although ا sorts
// first. A length beyond the word's letters gives an empty list.
INSTANTIATE_TEST_SUITE_P(Cases, WordPermuteArrangements,
                         ::testing::Values(PermuteCase{"abc", 3, {"abc", "acb", "bac", "bca", "cab", "cba"}},
                                           PermuteCase{"aab", 3, {"aab", "aba", "baa"}},
                                           PermuteCase{"ددا", 3, {"ددا", "داد", "ادد"}},
                                           PermuteCase{"abc", 2, {"ab", "ac", "ba", "bc", "ca", "cb"}},
                                           PermuteCase{"ab", 3, {}}));

TEST(WordPermuteCounts, SevenLettersFourAtATime) {
  const std::vector<std::string> all = WordPermute::Arrangements("abcdefg", 4);
  EXPECT_EQ(all.size(), 7u * 6 * 5 * 4);
  // A set drops duplicates, so equal sizes mean all 840 strings differ.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
}

// The count without making the strings: what the tools check before they start.
TEST(WordPermuteCounts, StringCountIsTheNumberOfArrangementsAndSaturates) {
  // Repeated letters lower the count: "aab" taken two at a time gives aa, ab and ba, not 3 * 2 =
  // 6.
  for (const auto& [word, length] : std::vector<std::pair<const char*, int>>{
           {"abc", 3}, {"aab", 3}, {"aab", 2}, {"aabbbc", 4}, {"ددا", 2}, {"abcdefg", 4}, {"ab", 3}, {"aaaa", 0}}) {
    SCOPED_TRACE(std::string(word) + " " + std::to_string(length));
    EXPECT_EQ(Program::StringCount(word, length), WordPermute::Arrangements(word, length).size());
  }
  EXPECT_EQ(Program::StringCount("abcdefghijkl", 12), 479001600u) << "12!";
  EXPECT_EQ(Program::StringCount("aaaaaaaaaaaa", 12), 1u);
  // The count stops at the maximum, since a wrapped value could pass for a small one.
  EXPECT_EQ(Program::StringCount("abcdefghijklmnopqrstuvwxyz", 26), UINT64_MAX) << "26! is past 64 bits";
}

}  // namespace
