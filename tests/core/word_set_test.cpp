/*
 * Checks that WordSet keeps its words in the order they were appended and finds each one, whether
 * or not that order is sorted. Texts are cut at line breaks by AppendLines, lists go in through
 * Append, and both add to what is already there.
 */
#include "core/word_set.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct LinesCase {
  std::string name;
  std::vector<std::string> texts;  // appended one after another
  std::vector<std::string> words;
};

class WordSetLines : public testing::TestWithParam<LinesCase> {};

TEST_P(WordSetLines, EachLineIsAWordAndEveryWordIsFound) {
  WordSet set;
  for (const std::string& text : GetParam().texts) set.AppendLines(text);
  EXPECT_EQ(set.words(), GetParam().words);
  for (const std::string& word : GetParam().words) EXPECT_TRUE(set.Contains(word)) << word;
  // "سیبا" is a listed word with a letter added and "ب" a piece of one, so a match on part of a
  // word would fail here.
  for (std::string_view absent : {"x", "سیبا", "ب"}) EXPECT_FALSE(set.Contains(absent)) << absent;
}

// "\n", "\r" and "\r\n" each count as one break, and n breaks give n + 1 words. "a\n\n\r\n\rb" has
// four breaks and so five words, three of them empty; a break at the end leaves an empty last
// word.
INSTANTIATE_TEST_SUITE_P(
    Texts, WordSetLines,
    testing::Values(
        LinesCase{"SortedList", {"آب\nبه\nسیب"}, {"آب", "به", "سیب"}},
        LinesCase{"UnsortedList", {"سیب\nآب\nبه"}, {"سیب", "آب", "به"}},
        LinesCase{"EveryLineBreak", {"a\r\nb\rc\nd\n"}, {"a", "b", "c", "d", ""}},
        LinesCase{"UnsortedEndingInALineBreak", {"به\nآب\n"}, {"به", "آب", ""}},
        LinesCase{"BlankLinesAreEmptyWords", {"a\n\n\r\n\rb"}, {"a", "", "", "", "b"}},
        LinesCase{"SecondTextAfterTheFirst", {"به\nسیب", "آب\r\nدر"}, {"به", "سیب", "آب", "در"}}),
    [](const auto& info) { return info.param.name; });

TEST(WordSet, ListsAndLinesMixAndClearGivesAnEmptySet) {
  WordSet set;
  set.Append({"مات", "تام"});
  set.AppendLines("سام\nمال");
  EXPECT_EQ(set.size(), 4u);
  for (std::string_view word : {"مات", "تام", "سام", "مال"}) EXPECT_TRUE(set.Contains(word)) << word;
  EXPECT_FALSE(set.Contains("ملت"));
  set.clear();
  EXPECT_TRUE(set.empty());
  EXPECT_FALSE(set.Contains("مات"));
}

}  // namespace
