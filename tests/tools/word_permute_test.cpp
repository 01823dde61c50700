#include "tools/word_permute.h"

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* word;
  int length;
  std::vector<std::string> arrangements;
  friend std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.word << " " << c.length; }
};

class WordPermuteArrangements : public ::testing::TestWithParam<Case> {};

TEST_P(WordPermuteArrangements, ListsEachArrangementOnceInRecursionOrder) {
  EXPECT_EQ(WordPermute::Arrangements(GetParam().word, GetParam().length), GetParam().arrangements);
}

INSTANTIATE_TEST_SUITE_P(Cases, WordPermuteArrangements,
                         ::testing::Values(Case{"abc", 3, {"abc", "acb", "bac", "bca", "cab", "cba"}},
                                           Case{"aab", 3, {"aab", "aba", "baa"}},
                                           Case{"ددا", 3, {"ددا", "داد", "ادد"}},
                                           Case{"abc", 2, {"ab", "ac", "ba", "bc", "ca", "cb"}},
                                           Case{"ab", 3, {}}));

TEST(WordPermuteCounts, SevenLettersFourAtATime) {
  const std::vector<std::string> all = WordPermute::Arrangements("abcdefg", 4);
  EXPECT_EQ(all.size(), 7u * 6 * 5 * 4);
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size());
}

}  // namespace
