#include "core/utf8_text.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(Utf8Prefix, CutsAtTheLastCharacterBoundaryWithinTheLimit) {
  const std::string salam = "سلام";          // four characters of two bytes
  const std::string emoji = "a\xF0\x9F\x8E\x81";  // a, then one character of four bytes
  const struct {
    std::string text;
    std::size_t maxBytes;
    std::string prefix;
  } cases[] = {
      {"hello", 3, "hel"},
      {"hello", 5, "hello"},
      {"hi", 100, "hi"},
      {salam, 8, salam},
      {salam, 7, "سلا"},
      {salam, 6, "سلا"},
      {salam, 1, ""},
      {salam, 0, ""},
      {emoji, 4, "a"},
      {emoji, 5, emoji},
      {"\xE2\x80\x8C" "ab", 2, ""},  // a zero-width non-joiner of three bytes
  };
  for (const auto& c : cases) {
    const std::string_view prefix = Utf8Prefix(c.text, c.maxBytes);
    EXPECT_EQ(prefix, c.prefix) << c.text << " to " << c.maxBytes;
    EXPECT_TRUE(IsUtf8Text(prefix)) << c.text << " to " << c.maxBytes;
  }
}

}  // namespace
