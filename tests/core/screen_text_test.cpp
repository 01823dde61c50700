/*
 * Checks the table that turns the game's Persian texts into what the screen shows. The Persian
 * text is itself the key: with GameCenter::other_language on it is shown as it is, and with it off
 * its English form is looked up. Of() does this for plain text and Format() also fills in the
 * values, while the last test walks over all the entries to keep the table consistent.
 */
#include "core/screen_text.h"

#include <set>
#include <string>
#include <vector>

#include <fmt/args.h>
#include <gtest/gtest.h>

#include "core/game_center.h"
#include "platform/engine/utf8.h"

namespace {

class ScreenTextTest : public ::testing::Test {
 protected:
  // The switch is static and would otherwise carry over into the next test.
  void TearDown() override { GameCenter::other_language = false; }
};

// Counts only bare {} pairs, stepping past each one found; a numbered form such as {0} is not
// counted.
int Placeholders(std::string_view text) {
  int n = 0;
  for (std::size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2)) ++n;
  return n;
}

// Covers the Arabic block and the range of its presentation forms, the joined letter shapes.
bool HasArabicScript(std::string_view text) {
  for (char32_t c : engine::utf8::Decode(std::string(text)))
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFEFF)) return true;
  return false;
}

// U+064A and U+0643 look much like the Persian ی and ک but are other characters, so a key written
// with them would not match the text asked for.
bool HasArabicYehOrKaf(std::string_view text) {
  for (char32_t c : engine::utf8::Decode(std::string(text)))
    if (c == U'\u064A' || c == U'\u0643') return true;
  return false;
}

TEST_F(ScreenTextTest, TheModePicksTheFormAndAnUnknownTextStaysAsItIs) {
  struct Case {
    bool persian;
    const char* text;
    const char* shown;
  };
  // The last text is not in the table and comes back unchanged in both modes.
  for (const Case& c : {Case{true, "منو", "منو"}, Case{false, "منو", "Menu"},
                        Case{true, "چطور بازی کنیم؟", "چطور بازی کنیم؟"}, Case{false, "چطور بازی کنیم؟", "How to play"},
                        Case{true, "متنی که نیست", "متنی که نیست"}, Case{false, "متنی که نیست", "متنی که نیست"}}) {
    GameCenter::other_language = c.persian;
    EXPECT_EQ(ScreenText::Of(c.text), c.shown) << c.text << " persian=" << c.persian;
  }
}

TEST_F(ScreenTextTest, NumbersFillThePlaceholdersInOrderAndThePersianTextIsTheGamesOwn) {
  GameCenter::other_language = true;
  EXPECT_EQ(ScreenText::Format("مرحله {}", 12), "مرحله 12");
  EXPECT_EQ(ScreenText::Format("فصل {} - تا مرحله {}", 3, 60), "فصل 3 - تا مرحله 60");
  EXPECT_EQ(ScreenText::Format("باید بین {} تا {} حرف وارد کنید!", 3, 6), "باید بین 3 تا 6 حرف وارد کنید!");
  GameCenter::other_language = false;
  EXPECT_EQ(ScreenText::Format("مرحله {}", 12), "Level 12");
  EXPECT_EQ(ScreenText::Format("فصل {} - تا مرحله {}", 3, 60), "Chapter 3 - to level 60");
  EXPECT_EQ(ScreenText::Format("تبریک!\nجایزه نصب بازی {}", "پلکو"),
            "Congratulations!\nYour reward for installing پلکو")
      << "a name from the server stays as it came";
}

// A form with another count of placeholders would throw or lose a number; a Persian text listed
// twice would hide its second English form; a Persian letter left in an English form, or an Arabic
// yeh or kaf in a Persian one, is a slip.
TEST_F(ScreenTextTest, EveryEntryHasOneEnglishFormWithTheSamePlaceholders) {
  std::set<std::string_view> seen;
  for (const ScreenText::Entry& entry : ScreenText::Entries()) {
    SCOPED_TRACE(std::string(entry.persian));
    EXPECT_TRUE(seen.insert(entry.persian).second) << "listed twice";
    EXPECT_FALSE(entry.english.empty());
    EXPECT_FALSE(HasArabicScript(entry.english)) << entry.english;
    EXPECT_FALSE(HasArabicYehOrKaf(entry.persian)) << "Persian is written with ی and ک";
    const int n = Placeholders(entry.persian);
    EXPECT_EQ(Placeholders(entry.english), n) << entry.english;
    // The number of arguments differs by entry and is known only at run time, so the list is built
    // dynamically.
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    std::vector<std::string> marks;
    for (int i = 0; i < n; ++i) marks.push_back("<" + std::to_string(i) + ">");
    for (const std::string& mark : marks) args.push_back(mark);
    std::string shown;
    EXPECT_NO_THROW(shown = fmt::vformat(entry.english, args)) << entry.english;
    // Each mark, <0>, <1> and so on, must appear in the result, so a placeholder that drops its
    // value is caught as well as one that throws.
    for (const std::string& mark : marks) EXPECT_NE(shown.find(mark), std::string::npos) << shown;
  }
}

}  // namespace
