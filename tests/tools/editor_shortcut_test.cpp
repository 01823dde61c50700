/*
 * Splits short words and checks the returned text, in which the blocks for each length follow one
 * another, using one helper that counts whole lines and one that collects the block totals.
 */
#include "tools/editor_shortcut.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/random.h"

namespace {

// Compares whole lines, so "ab" is not counted inside "abcd".
int CountLines(const std::string& text, const std::string& line) {
  int n = 0;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) n += l == line;
  return n;
}

// The counts of the blocks, in order.
std::vector<std::string> Totals(const std::string& text) {
  std::vector<std::string> totals;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (l.starts_with("TOTAL WORDS: ")) totals.push_back(l.substr(13));
  return totals;
}

TEST(EditorShortcut, EveryLengthFromTheWordDownToTwo) {
  engine::Random::Seed(5);
  EditorShortcut shortcut;
  shortcut.splitWordTest = "abcd";
  // The preset word wins over the argument and is cleared by the call. Its four distinct letters
  // give 4*3*2*1 = 24 orders of four, 4*3*2 = 24 of three and 4*3 = 12 of two.
  const std::string text = shortcut.SplitWord("ignored").value();
  // Four letters, then three, then two.
  EXPECT_EQ(Totals(text), (std::vector<std::string>{"24", "24", "12"}));
  EXPECT_TRUE(text.ends_with("TOTAL WORDS: 12\n\n"));
  EXPECT_EQ(CountLines(text, "abcd"), 1);
  EXPECT_EQ(CountLines(text, "ab"), 1);
  EXPECT_TRUE(shortcut.splitWordTest.empty());
}

TEST(EditorShortcut, ClipboardWithoutSpacesAndTheOutputFile) {
  EditorShortcut shortcut;
  shortcut.output = std::filesystem::path(::testing::TempDir()) / "split_word.txt";
  const std::string text = shortcut.SplitWord("a b").value();
  EXPECT_EQ(text, "ab\nba\nTOTAL WORDS: 2\n\n");
  std::ifstream written(shortcut.output);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), text);
}

TEST(EditorShortcut, NothingForLessThanTwoLettersOrAnUnwritableFile) {
  EditorShortcut shortcut;
  // Too few letters, once the spaces are gone, still give a result, an empty string. The failed
  // write below gives no value at all.
  EXPECT_EQ(shortcut.SplitWord(" a "), "");
  EXPECT_EQ(shortcut.SplitWord(""), "");
  shortcut.output = "/nonexistent-folder/split.txt";
  EXPECT_FALSE(shortcut.SplitWord("ab"));
}

}  // namespace
