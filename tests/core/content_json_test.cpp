/*
 * Feeds literal JSON to ContentJson::FromJson and checks the records that come back, then writes
 * records with ToJson and compares the exact text. Missing and unknown keys are tolerated and
 * numbers outside int are clamped, but a wrong shape or nesting deeper than
 * platform::kMaxJsonDepth refuses the whole text with std::nullopt and one log line. LogCount adds
 * up over a test, so the refusal tests take a count before the call and expect it to rise by
 * exactly one.
 */
#include "core/content_json.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/outside_json.h"

#include "core_fixture.h"

namespace {

using ContentJsonTest = CoreFixture;

// Both levels leave out some keys, and different ones, so each has to get its own defaults: empty
// text, empty lists. "color" and "version" belong to no field and must not spoil the rest.
TEST_F(ContentJsonTest, LevelRecordKeepsDefaultsForMissingKeysAndIgnoresUnknownOnes) {
  const auto chapter = ContentJson::FromJson<chapterM>(
      R"({"levels": [{"mainWordText": "سلام", "words": ["سلام", "سال"], "starsNumber": 1, "color": "red"},
                     {"id": "7", "hiddenWord": ["ملا"], "startChallenge": 3, "endChallenge": 4}],
          "version": 2})");
  // ASSERT stops the test here, because the lines below dereference the optional and index the
  // list.
  ASSERT_TRUE(chapter);
  ASSERT_EQ(chapter->levels.size(), 2u);
  const wordCA& first = chapter->levels[0];
  EXPECT_EQ(first.id, "");
  EXPECT_EQ(first.mainWordText, "سلام");
  EXPECT_EQ(first.starsNumber, 1);
  EXPECT_EQ(first.words, (std::vector<std::string>{"سلام", "سال"}));
  EXPECT_TRUE(first.hiddenWord.empty()) << "a level without hiddenWord has no extra words";
  const wordCA& second = chapter->levels[1];
  EXPECT_EQ(second.id, "7");
  EXPECT_EQ(second.hiddenWord, std::vector<std::string>{"ملا"});
  EXPECT_EQ(second.startChallenge, 3);
  EXPECT_EQ(second.endChallenge, 4);
  EXPECT_TRUE(second.words.empty());
}

// Found by fuzzing: a number beyond int converted into an int field is undefined (a float) or wraps
// round (an integer); it reads as the nearest end.
TEST_F(ContentJsonTest, ANumberBeyondIntReadsAsTheNearestEnd) {
  // The first text overflows with floating-point numbers, the second with integers. 4294967297 is
  // 2^32 + 1 and would wrap to 1, which is also the default of lalv, so a wrapped number would
  // pass for a missing key. 2.9 is within range and only loses its fraction.
  const struct {
    const char* text;
    const char* read;
  } cases[] = {
      {R"({"lalv": 6.66667e38, "allLv": -1e300, "curLv": 2.9})",
       R"({"lastCh":1,"lastLv":1,"curCh":1,"curLv":2,"allLv":-2147483648,"lalv":2147483647})"},
      {R"({"lalv": 4294967297, "allLv": -4294967297, "curLv": 18446744073709551615})",
       R"({"lastCh":1,"lastLv":1,"curCh":1,"curLv":2147483647,"allLv":-2147483648,"lalv":2147483647})"},
  };
  // Comparing the written text checks all the fields at once, including the absent ones, which
  // stay at 1.
  for (const auto& c : cases) {
    const auto progress = ContentJson::FromJson<store>(c.text);
    ASSERT_TRUE(progress) << c.text;
    EXPECT_EQ(ContentJson::ToJson(*progress), c.read) << c.text;
  }
  // Clamping has to reach list elements and records inside a list too. The 2 in the middle shows
  // that a number in range is left alone, and "x" that a huge number under an unknown key does no
  // harm.
  const auto rows = ContentJson::FromJson<HiddenWord>(R"({"hw": [1.33333e23, 2, -9e99]})");
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->hw, (std::vector<int>{2147483647, 2, -2147483648}));
  const auto chapter = ContentJson::FromJson<chapterM>(R"({"levels": [{"starsNumber": 1.33333e23}], "x": 1e308})");
  ASSERT_TRUE(chapter);
  EXPECT_EQ(chapter->levels[0].starsNumber, 2147483647);
}

TEST_F(ContentJsonTest, ProgressRecordDefaultsAndKeyOrder) {
  for (const char* saved : {"{ }", "{}", R"({"curLv": 1, "other": [1]})"}) {
    const auto progress = ContentJson::FromJson<store>(saved);
    ASSERT_TRUE(progress) << saved;
    EXPECT_EQ(ContentJson::ToJson(*progress), R"({"lastCh":1,"lastLv":1,"curCh":1,"curLv":1,"allLv":1,"lalv":1})");
  }
  // Six different values, so that two fields swapped in reading or writing would show in the text.
  const store moved{.lastCh = 3, .lastLv = 12, .curCh = 2, .curLv = 5, .allLv = 25, .lalv = 52};
  const std::string text = ContentJson::ToJson(moved);
  EXPECT_EQ(text, R"({"lastCh":3,"lastLv":12,"curCh":2,"curLv":5,"allLv":25,"lalv":52})");
  const auto back = ContentJson::FromJson<store>(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->lalv, 52);
  EXPECT_EQ(back->curLv, 5);
}

TEST_F(ContentJsonTest, SummaryAndLevelRecordsRoundTrip) {
  const chStr summary{.words = 900, .hideWords = 40, .levels = {20, 25}};
  const auto back = ContentJson::FromJson<chStr>(ContentJson::ToJson(summary));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->levels, summary.levels);
  EXPECT_EQ(back->words, 900);
  // Fields never set are still written, as "", 0 or [], rather than left out.
  wordCA level;
  level.id = "1";
  level.words = {"اب"};
  EXPECT_EQ(ContentJson::ToJson(level),
            R"({"id":"1","mainWordText":"","starsNumber":0,"startChallenge":0,"endChallenge":0,"words":["اب"],)"
            R"("hiddenWord":[]})");
}

TEST_F(ContentJsonTest, TextOfTheWrongShapeGivesNoneAndALogLine) {
  // The texts go from no JSON at all, through a wrong root and a wrong type at each depth, to the
  // byte 0xFF, which can't occur in UTF-8. One bad level is enough to refuse the whole chapter.
  for (const char* text : {"", "not json", R"({"levels": [)", "[]", "null", "7", R"({"levels": 3})",
                           R"({"levels": [1]})", R"({"levels": [{"words": "سلام"}]})",
                           R"({"levels": [{"starsNumber": "one"}]})", "{\"levels\": [{\"id\": \"\xff\"}]}"}) {
    const int before = LogCount("[Content JSON]");
    EXPECT_EQ(ContentJson::FromJson<chapterM>(text), std::nullopt) << text;
    EXPECT_EQ(LogCount("[Content JSON]"), before + 1) << text;
  }
  // A number field holding text is refused as well; it doesn't fall back to its default of 1.
  EXPECT_EQ(ContentJson::FromJson<store>(R"({"lalv": "many"})"), std::nullopt);
}

// Arrays `depth` deep around `inner`, as a hostile server or a hand-edited save would nest them.
std::string Nested(int depth, const std::string& inner = "1") {
  // Nested(2) gives [[1]], and depth 0 gives the inner text alone.
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Nesting once overflowed the stack in the pass that holds numbers to int, wherever it stood, even in a
// field the record never reads.
TEST_F(ContentJsonTest, ADocumentNestedTooDeepGivesNoneAndALogLineWhateverItsRecord) {
  const std::string deep = Nested(100'000);
  const struct {
    const char* record;
    // Wrapping the read in a function hides the record type, so one table can hold cases for
    // different records.
    std::function<bool(const std::string&)> reads;
    std::string text;
  } cases[] = {
      {"remote configuration", [](const std::string& t) { return ContentJson::FromJson<sr_msg_man>(t).has_value(); },
       R"({"old_message": {"message_title": )" + deep + "}}"},
      {"language record", [](const std::string& t) { return ContentJson::FromJson<lan_detail>(t).has_value(); },
       R"({"unknown": )" + deep + "}"},
      {"progress", [](const std::string& t) { return ContentJson::FromJson<store>(t).has_value(); }, deep},
      {"challenge statistics", [](const std::string& t) { return ContentJson::FromJson<chtag>(t).has_value(); },
       R"({"id": )" + deep + "}"},
      {"challenge day", [](const std::string& t) { return ContentJson::FromJson<chstore>(t).has_value(); },
       R"({"specials": )" + deep + "}"},
      {"hint offer", [](const std::string& t) { return ContentJson::FromJson<storeT>(t).has_value(); },
       R"({"type": "windows", "x": )" + deep + "}"},
      {"guessed rows", [](const std::string& t) { return ContentJson::FromJson<HiddenWord>(t).has_value(); },
       R"({"hw": )" + deep + "}"},
      {"chapter", [](const std::string& t) { return ContentJson::FromJson<chapterM>(t).has_value(); },
       R"({"levels": [{"words": )" + deep + "}]}"},
      {"objects, not arrays", [](const std::string& t) { return ContentJson::FromJson<store>(t).has_value(); },
       [] {
         // Builds {"a":{"a": ... 1}} to show that objects count towards the depth as arrays do.
         std::string text;
         for (int i = 0; i < 100'000; ++i) text += R"({"a":)";
         return text + "1" + std::string(100'000, '}');
       }()},
  };
  for (const auto& c : cases) {
    // This looks for the wording of the depth check, so a text refused for another reason would
    // not pass.
    const int before = LogCount("nest deeper than");
    EXPECT_FALSE(c.reads(c.text)) << c.record;
    EXPECT_EQ(LogCount("nest deeper than"), before + 1) << c.record;
  }
}

TEST_F(ContentJsonTest, NestingUpToTheLimitReadsAndBracketsInsideTextDoNotCount) {
  // The outer object is itself one level, so kMaxJsonDepth - 1 arrays inside it reach the limit
  // exactly and kMaxJsonDepth arrays go one past it.
  const std::string inner = Nested(platform::kMaxJsonDepth - 1);
  const auto atLimit = ContentJson::FromJson<store>(R"({"curLv": 4, "x": )" + inner + "}");
  ASSERT_TRUE(atLimit);
  EXPECT_EQ(atLimit->curLv, 4);
  EXPECT_EQ(ContentJson::FromJson<store>(R"({"curLv": 4, "x": )" + Nested(platform::kMaxJsonDepth) + "}"),
            std::nullopt);
  // The text value starts with an escaped quote. A depth count that took \" for the end of the
  // string would go on to count the 100,000 brackets after it.
  const std::string brackets(100'000, '[');
  const auto text = ContentJson::FromJson<lan_detail>(R"({"share_link": "\")" + brackets + R"("})");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->share_link, "\"" + brackets);
}

}  // namespace
