// g++ 12 miscompiles a `co_await` inside the condition of an `if`, `while`, `for` or `switch` (the
// awaited temporary is destroyed twice or never built): the game died on one. The form is kept out of
// the whole source tree; bind the awaited result to a named variable first.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// The text with comments, string and character literals blanked out, line breaks kept.
std::string CodeOnly(const std::string& text) {
  // Characters are overwritten in place and none are removed, so offsets and line numbers in the
  // result hold for the source too.
  std::string code = text;
  for (std::size_t i = 0; i < code.size(); ++i) {
    // Blanks up to the closing text and returns the position just after it, or the size if the
    // text ends first. A backslash takes the next character with it, so an escaped quote does not
    // end a literal; a line comment has no such escape here.
    const auto blankUntil = [&](const std::string& end, std::size_t from) {
      std::size_t j = from;
      while (j < code.size() && code.compare(j, end.size(), end) != 0) {
        if (end != "\n" && code[j] == '\\') code[j++] = ' ';
        if (j < code.size() && code[j] != '\n') code[j] = ' ';
        ++j;
      }
      return std::min(j + end.size(), code.size());
    };
    if (code.compare(i, 2, "//") == 0) {
      // One less than the end, here and in the branches below, because the loop adds one before it
      // goes on.
      i = blankUntil("\n", i) - 1;
    } else if (code.compare(i, 2, "/*") == 0) {
      const std::size_t end = blankUntil("*/", i);
      // blankUntil leaves the closing mark standing, so this pass clears it as well.
      for (std::size_t j = i; j < end; ++j)
        if (code[j] != '\n') code[j] = ' ';
      i = end - 1;
    } else if (code.compare(i, 2, "R\"") == 0) {
      const std::size_t open = code.find('(', i);
      if (open == std::string::npos) break;
      // A raw string is closed by its own delimiter: one opened with R"x( ends at )x" and a plain
      // quote inside does not end it.
      const std::string end = ")" + code.substr(i + 2, open - i - 2) + "\"";
      i = blankUntil(end, open) - 1;
    } else if (code[i] == '"' || (code[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(code[i - 1]))))) {
      // A single quote right after a hex digit does not come here, since in 1'000 it only
      // separates digits. The search starts behind the opening quote, which would otherwise count
      // as the closing one.
      i = blankUntil(std::string(1, code[i]), i + 1) - 1;
    }
  }
  return code;
}

// Matches whole words only: the "if" inside "notify" fails because a letter stands before it. The
// position may equal the size, where nothing matches, but compare throws beyond that.
bool WordAt(const std::string& code, std::size_t at, const std::string& word) {
  const auto identifier = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  return code.compare(at, word.size(), word) == 0 && (at == 0 || !identifier(code[at - 1])) &&
         (at + word.size() >= code.size() || !identifier(code[at + word.size()]));
}

// The lines (1-based) of every condition of an if, while, for or switch that awaits.
std::vector<int> AwaitsInConditions(const std::string& text) {
  const std::string code = CodeOnly(text);
  std::vector<int> lines;
  for (std::size_t i = 0; i < code.size(); ++i) {
    // Stays npos unless a keyword with an opening bracket after it starts at this very position.
    std::size_t open = std::string::npos;
    for (const std::string keyword : {"if", "while", "for", "switch"}) {
      if (!WordAt(code, i, keyword)) continue;
      std::size_t j = i + keyword.size();
      while (j < code.size() && std::isspace(static_cast<unsigned char>(code[j]))) ++j;
      // 9 is the length of "constexpr"; the blanks behind it are skipped next.
      if (keyword == "if" && WordAt(code, j, "constexpr")) j += 9;
      while (j < code.size() && std::isspace(static_cast<unsigned char>(code[j]))) ++j;
      if (j < code.size() && code[j] == '(') open = j;
    }
    if (open == std::string::npos) continue;
    // Counting the depth finds the bracket that closes the condition, so an await in the body
    // after it is not reported. Brackets inside literals are blanked already and cannot upset the
    // count.
    int depth = 0;
    std::size_t close = open;
    for (; close < code.size(); ++close) {
      if (code[close] == '(') ++depth;
      if (code[close] == ')' && --depth == 0) break;
    }
    for (std::size_t k = open; k < close; ++k)
      if (WordAt(code, k, "co_await")) {
        lines.push_back(1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(i), '\n')));
        // One entry for each condition is enough, however many awaits it has.
        break;
      }
  }
  return lines;
}

struct FormCase {
  const char* code;
  std::vector<int> lines;
};

// Half of the samples must be found. The others are near misses: an await in the body, in a
// separate statement, after a bracket in a string, in a comment, or behind a word that merely ends
// in a keyword.
TEST(CoroutineForm, TheScannerFindsAwaitsInConditionsAndNowhereElse) {
  const FormCase cases[] = {
      {"if (!co_await Video()) co_return;", {1}},
      {"x();\nwhile (co_await Next()) {}", {2}},
      {"if (a &&\n    co_await b) {}", {1}},
      {"switch (co_await Pick()) {}", {1}},
      {"for (int i = co_await N(); i < 3; ++i) {}", {1}},
      {"if constexpr (co_await x) {}", {1}},
      {"if (ar < 0) co_await WaitSeconds{0.5f};", {}},
      {"const bool watched = co_await Video();\nif (!watched) co_return;", {}},
      {"if (f(\")\")) co_await g;", {}},
      {"// if (co_await x)\nlift(co_await y);", {}},
      {"/* while (co_await x) */ modify(1);", {}},
      {"notify (co_await x);", {}},
  };
  for (const FormCase& c : cases) EXPECT_EQ(AwaitsInConditions(c.code), c.lines) << c.code;
}

TEST(CoroutineForm, NoSourceFileAwaitsInACondition) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(NISO_SOURCE_DIR) / "src")) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    for (const int line : AwaitsInConditions(text.str()))
      ADD_FAILURE() << entry.path().string() << ":" << line << ": co_await inside a condition";
  }
  // Without this, a folder with no source files in it would pass, as there would be nothing to
  // report.
  EXPECT_GT(files, 0) << "the source tree was not found";
}

}  // namespace
