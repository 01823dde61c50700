#include "tools/authoring_commands.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

#include "tools_files.h"

namespace {

class AuthoringCommandsRun : public ToolsFiles {
 protected:
  // Exit status and standard output of one command line.
  int Run(std::vector<std::string> args, std::string* out = nullptr) {
    CLI::App app;
    app.require_subcommand(1);
    int exitCode = 0;
    // Add gets exitCode as well as the app, so a command that parses well can still report its own
    // failure through it.
    AuthoringCommands::Add(app, exitCode);
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    std::ostringstream captured;
    // Standard output writes into captured until the old buffer is put back below. That must
    // happen before captured goes out of scope, or std::cout would keep a dangling buffer.
    std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
    try {
      app.parse(args);
    } catch (const CLI::ParseError& e) {
      // CLI11 reports bad arguments by throwing; exit prints the message and returns the status
      // the error carries.
      exitCode = app.exit(e);
    }
    std::cout.rdbuf(old);
    if (out) *out = captured.str();
    return exitCode;
  }
};

TEST_F(AuthoringCommandsRun, PrintsResultsThenTheCount) {
  std::string out;
  EXPECT_EQ(Run({"find", "زرافه", "--dict", dictionary.string()}, &out), 0);
  EXPECT_EQ(out, "زر\nفرا\nهرز\n3\n");
  // The letter "a" stands twice in "aab", so 3! / 2! = 3 different strings are left, each printed
  // once.
  EXPECT_EQ(Run({"permute", "aab", "3"}, &out), 0);
  EXPECT_EQ(out, "aab\naba\nbaa\n3\n");
  EXPECT_EQ(Run({"strings", "ab", "2", "100", "100", "--seed", "1"}, &out), 0);
  EXPECT_EQ(out, "ab\nba\nTOTAL WORDS: 2\n\n");
  // Both strings there are, long before the 2^31 - 1 shuffles allowed.
  EXPECT_EQ(Run({"strings", "ab", "2", "2147483647", "100", "--seed", "1"}, &out), 0);
  EXPECT_EQ(out, "ab\nba\nTOTAL WORDS: 2\n\n");
  EXPECT_EQ(Run({"split", "ab", "--seed", "1"}, &out), 0);
  EXPECT_EQ(out, "ab\nba\nTOTAL WORDS: 2\n\n");
  EXPECT_EQ(Run({"batch", batchList.string(), results.string(), "--dict", dictionary.string()}, &out), 0);
  EXPECT_TRUE(std::filesystem::exists(results / "کتاب.json"));
}

// Once an uncaught JSON error when the line's result was written: the line is left out, the rest searched.
TEST_F(AuthoringCommandsRun, BatchLeavesOutALineThatIsNotUtf8) {
  std::ofstream(batchList, std::ios::trunc) << "\xff\xfe\xd8\n" << "زرافه\n" << "\xd8\xb2\xc0\xafکتاب\n" << "کتاب\n";
  std::string out;
  EXPECT_EQ(Run({"batch", batchList.string(), results.string(), "--dict", dictionary.string()}, &out), 0) << out;
  EXPECT_TRUE(std::filesystem::exists(results / "زرافه.json"));
  EXPECT_TRUE(std::filesystem::exists(results / "کتاب.json"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(results), std::filesystem::directory_iterator()), 2);
}

TEST_F(AuthoringCommandsRun, BadArgumentsExitWithOne) {
  const std::string dict = dictionary.string();
  // The permute length must lie between 1 and the word's length, hence 0 and 4 fail for "abc".
  // Twelve different letters taken twelve at a time would give 12! = 479001600 strings, and
  // 2147483648 is one more than an int holds.
  const std::vector<std::vector<std::string>> bad = {
      {"find", "زر", "--dict", dict},
      {"find", "زرافه", "--dict", (folder / "missing.dic").string()},
      {"batch", (folder / "missing.txt").string(), results.string(), "--dict", dict},
      {"batch", batchList.string(), "/proc/niso-results", "--dict", dict},
      {"permute", "abc", "0"},
      {"permute", "abc", "4"},
      {"permute", "abc", "3x"},
      {"strings", "abcd", "2", "0", "5"},
      {"strings", "abcd", "2", "5", "-1"},
      {"strings", "abcd", "5", "5", "5"},
      {"split", "a"},
      // Runaways: hundreds of millions of strings, or shuffles of a word no circle holds.
      {"permute", "ابپتثجچحخدذر", "12"},
      {"permute", "abcdefghijklmno", "2"},
      {"strings", "ابپتثجچحخدذر", "12", "2147483647", "2147483647"},
      {"strings", "abcd", "2", "2147483648", "5"},
      {"split", std::string(10000, 'a')},
      {"split", "ab", "--out", (folder / "no-such-folder" / "out.txt").string()},
  };
  for (const auto& args : bad) {
    std::string line;
    for (const std::string& a : args) line += a + " ";
    EXPECT_EQ(Run(args), 1) << line;
  }
  // A clipboard of a hundred thousand letters is no word: read no further than a word could be.
  std::istringstream flood(std::string(100000, 'a'));
  // Without a word argument, split reads standard input, so the flood takes its place. The real
  // buffer goes back before flood is destroyed.
  std::streambuf* keyboard = std::cin.rdbuf(flood.rdbuf());
  EXPECT_EQ(Run({"split"}), 1);
  std::cin.rdbuf(keyboard);
}

}  // namespace
