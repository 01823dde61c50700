#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "challenge/challenge_play.h"

namespace {

TEST(ChallengePointsTest, WordsScoreByLength) {
  const struct {
    int length, points;
  } cases[] = {{0, 5}, {2, 5}, {3, 10}, {4, 20}, {5, 40}, {6, 80}, {7, 160}, {8, 320}, {9, 5}};
  for (const auto& c : cases) EXPECT_EQ(ChallengePlay::GetPointNumber(c.length), c.points) << c.length;
}

TEST(ChallengePointsTest, TargetsGoDownToTensAndNeverBelowAWord) {
  const struct {
    int points;
    float divisor;
    int oneWord, target;
  } cases[] = {
      {330, 1.65f, 10, 200},  // 20.0 tens exactly, in single precision
      {330, 1.45f, 10, 220},  // 22.7 tens
      {0, 1.65f, 10, 10},     // a half with nothing to score still has a target
      {15, 1.65f, 20, 20},    // 9.09 points round down to 0 tens
      {330, 0.f, 10, 10},     // a divisor never set
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChallengePlay::GetMaxPointNumber(c.points, c.divisor, c.oneWord), c.target) << c.points << "/" << c.divisor;
}

TEST(ChallengePointsTest, TheFirstHalfHoldsBackTheLastLetter) {
  const std::string word = "کتابدار";
  const struct {
    int step;
    std::string shown, held;
  } cases[] = {{2, "کتابدا", "ر"}, {3, "کتابدار", ""}, {1, "کتابد", "ار"}, {0, "کتابد", "ار"}, {7, "کتابدار", ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChallengePlay::GetchallengeTimerWords(word, c.step), c.shown) << c.step;
    EXPECT_EQ(ChallengePlay::GetchallengeTimerEndWords(word, c.step), c.held) << c.step;
  }
  EXPECT_EQ(ChallengePlay::GetchallengeTimerWords("ب", 1), "");
}

TEST(ChallengePointsTest, SpellingUsesEachLetterOnce) {
  EXPECT_TRUE(ChallengePlay::CanSpell("کتاب", "تاب"));
  EXPECT_TRUE(ChallengePlay::CanSpell("ببا", "باب"));
  EXPECT_FALSE(ChallengePlay::CanSpell("کتاب", "باب"));
  EXPECT_FALSE(ChallengePlay::CanSpell("کتا", "کتاب"));
}

TEST(ChallengePointsTest, AFullAnswerAreaHidesTheFirstShownRowsButNeverTheNewOne) {
  // 16 shown rows among 20, the new one (row 2) among the first.
  std::vector<bool> shown(20, true);
  shown[5] = shown[11] = shown[17] = shown[19] = false;
  EXPECT_EQ(ChallengePlay::RowsToHide(shown, 2), (std::vector<int>{0, 1, 3, 4, 6, 7, 8, 9}));
  // Fewer shown rows than a batch: all of them but the new one.
  EXPECT_EQ(ChallengePlay::RowsToHide({true, false, true, true}, 3), (std::vector<int>{0, 2}));
}

}  // namespace
