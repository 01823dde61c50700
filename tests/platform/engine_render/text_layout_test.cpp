/*
 * Lays out and draws text, most of it Persian, and judges the result by its ink and its measured
 * size instead of by stored images. Where two texts should look alike, both are drawn with the
 * same style and box and then compared, which keeps the checks independent of exact glyph shapes.
 * A layout takes its text, style and box through one call and is then rendered or measured, and
 * that work should be repeated only after a change. The switch to Persian digits belongs to the
 * whole process, so tests that turn it on must turn it off again.
 */
#include "platform/engine/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pixels.h"

namespace engine {
namespace {

using test::At;
using test::Ink;
using test::InkOf;

// A right-to-left sentence of several words, used both for alignment and for wrapping.
const std::string kQuitQuestion = "میخواهی از بازی خارج شوی؟";

TextStyle Style(HorizontalAlign align, VerticalAlign vertical = VerticalAlign::Middle) {
  TextStyle style;
  style.align = align;
  style.verticalAlign = vertical;
  // Later tests count on this size: a size tag of 32 must change nothing, and one of 64 must
  // double the text.
  style.size = 32;
  return style;
}

Bitmap Draw(const std::string& text, const TextStyle& style, Vec2 box) {
  // A new layout and an empty bitmap for each call, so nothing cached by an earlier drawing can
  // affect the result.
  TextLayout layout;
  layout.Set(text, style, box);
  Bitmap bitmap;
  layout.Render(bitmap);
  return bitmap;
}

struct AlignCase {
  HorizontalAlign align;
  VerticalAlign vertical;
};

class TextAlignment : public testing::TestWithParam<AlignCase> {};

TEST_P(TextAlignment, PersianInkSitsWhereTheAlignmentPutsIt) {
  const Vec2 box{1000, 300};
  const Bitmap bitmap = Draw(kQuitQuestion, Style(GetParam().align, GetParam().vertical), box);
  ASSERT_EQ(bitmap.width(), 1000);
  ASSERT_EQ(bitmap.height(), 300);
  const Ink ink = InkOf(bitmap);
  ASSERT_FALSE(ink.empty());
  // The alignments can be told apart only if the box has room to spare: ink under 600 wide leaves
  // more than 400 of the 1000 columns free.
  ASSERT_LT(ink.width(), 600) << "the sentence should fill well under the box";

  const float centerX = (ink.minX + ink.maxX) / 2.f, centerY = (ink.minY + ink.maxY) / 2.f;
  switch (GetParam().align) {
    case HorizontalAlign::Right:
      // The last column is 999, so this leaves about 15 pixels for the space a font puts beside
      // its glyphs.
      EXPECT_GT(ink.maxX, 985);
      EXPECT_GT(ink.minX, 400) << "nothing may be drawn at the far left";
      break;
    case HorizontalAlign::Center: EXPECT_NEAR(centerX, 500, 8); break;
    case HorizontalAlign::Left:
      EXPECT_LT(ink.minX, 15);
      EXPECT_LT(ink.maxX, 600);
      break;
  }
  switch (GetParam().vertical) {
    case VerticalAlign::Top: EXPECT_LT(ink.minY, 30); break;
    case VerticalAlign::Middle: EXPECT_NEAR(centerY, 150, 15); break;
    case VerticalAlign::Bottom: EXPECT_GT(ink.maxY, 270); break;
  }
}

// Five of the possible pairs, chosen so that each horizontal and each vertical value tested above
// occurs at least once.
INSTANTIATE_TEST_SUITE_P(
    Boxes, TextAlignment,
    testing::Values(AlignCase{HorizontalAlign::Right, VerticalAlign::Middle},
                    AlignCase{HorizontalAlign::Center, VerticalAlign::Middle},
                    AlignCase{HorizontalAlign::Left, VerticalAlign::Top},
                    AlignCase{HorizontalAlign::Right, VerticalAlign::Bottom},
                    AlignCase{HorizontalAlign::Center, VerticalAlign::Top}));

// Ink per column over the first `width` columns from `start`.
std::vector<int> ColumnInk(const Bitmap& bitmap, int start, int width) {
  // Columns beyond the bitmap's right edge stay 0, so the result has `width` entries whatever the
  // bitmap's size.
  std::vector<int> columns(width, 0);
  for (int x = 0; x < width && start + x < bitmap.width(); ++x)
    for (int y = 0; y < bitmap.height(); ++y) columns[x] += At(bitmap, start + x, y).a;
  return columns;
}

int Difference(const std::vector<int>& a, const std::vector<int>& b) {
  int sum = 0;
  // Both lists must have the same length, since the second is read at every index of the first.
  for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
  return sum;
}

TEST(TextBidi, NumberInPersianTextKeepsItsDigitsInOrderAtTheLineEnd) {
  // In a right-to-left line "سطح 12" shows the number at the left end, read left to right.
  const TextStyle style = Style(HorizontalAlign::Left, VerticalAlign::Top);
  const Vec2 box{400, 60};
  const Bitmap line = Draw("سطح 12", style, box);
  // A threshold of 0 counts even the faintest edge pixel, so the compared strip covers the whole
  // number.
  const Ink numberInk = InkOf(Draw("12", style, box), 0);
  ASSERT_FALSE(numberInk.empty());
  // Columns count from 0, so ink that ends at column 30 needs 31 of them.
  const int width = numberInk.maxX + 1;

  // Everything is aligned left, so the number starts at the same place in the full line as when
  // drawn alone, and the columns can be compared one by one.
  const auto inLine = ColumnInk(line, 0, width);
  const int asWritten = Difference(inLine, ColumnInk(Draw("12", style, box), 0, width));
  const int reversed = Difference(inLine, ColumnInk(Draw("21", style, box), 0, width));
  // The factor leaves room for small differences in edge smoothing: a difference of 100 from "12"
  // passes only if the one from "21" is above 400.
  EXPECT_LT(asWritten * 4, reversed) << "the line's left end should look like 12, not 21";

  // The Persian word lies to the right of the number.
  const Ink lineInk = InkOf(line);
  EXPECT_GT(lineInk.maxX, width + 20);
}

TEST(TextAlignInk, ALoneLetterIsCentredOnWhatIsDrawn) {
  const Vec2 box{80, 80};
  TextStyle style = Style(HorizontalAlign::Center, VerticalAlign::InkMiddle);
  style.size = 50;
  style.bold = true;
  for (const char* letter : {"م", "ب", "ط", "ی"}) {
    SCOPED_TRACE(letter);
    const Ink ink = InkOf(Draw(letter, style, box));
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.f, box.y / 2, 2);
    // In a box 80 high the ink must lie within rows 2 to 77, which leaves two clear rows at the
    // top and at the bottom.
    EXPECT_GE(ink.minY, 2);
    EXPECT_LE(ink.maxY, box.y - 3);
  }
  // Centred on its line instead, the tail of a mim reaches the cell's bottom.
  style.verticalAlign = VerticalAlign::Middle;
  const Ink line = InkOf(Draw("م", style, box));
  // Shows that the two modes really differ: under line centring the ink's middle lies more than 4
  // pixels below the box's middle.
  EXPECT_GT((line.minY + line.maxY) / 2.f, box.y / 2 + 4);
}

bool SamePixels(const Bitmap& a, const Bitmap& b) {
  // The sizes are compared first, so the pixel comparison cannot read past the end of the second
  // bitmap.
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.Pixels(), a.Pixels() + a.width() * a.height(), b.Pixels());
}

// Persian digits for the whole test, whatever it asserts.
class PersianDigits : public testing::Test {
 protected:
  PersianDigits() { TextLayout::SetPersianDigits(true); }
  ~PersianDigits() override { TextLayout::SetPersianDigits(false); }
};

TEST_F(PersianDigits, ShowTheDigitsAsPersianOnesInTheirPlace) {
  const TextStyle style = Style(HorizontalAlign::Left, VerticalAlign::Top);
  const Vec2 box{400, 60};
  struct Case {
    std::string text, shown;
  };
  // A rich-text tag keeps its own digits: as a Persian number the tag would be shown as text.
  for (const Case& c : {Case{"سطح 12", "سطح ۱۲"}, Case{"4/20", "۴/۲۰"}, Case{"<size=40>7</size> سکه", "<size=40>۷</size> سکه"}}) {
    SCOPED_TRACE(c.text);
    const Bitmap withDigits = Draw(c.text, style, box);
    // Off for both comparisons: the expected text already contains Persian digits, and the second
    // drawing must show the digits as typed.
    TextLayout::SetPersianDigits(false);
    EXPECT_TRUE(SamePixels(withDigits, Draw(c.shown, style, box)));
    // Without this check, a font that drew both kinds of digits alike would let the test pass.
    EXPECT_FALSE(SamePixels(withDigits, Draw(c.text, style, box)));
    // Back on for the next case, whose first drawing depends on it.
    TextLayout::SetPersianDigits(true);
  }
}

TEST_F(PersianDigits, ALayoutMadeBeforeTheSwitchIsLaidOutAgain) {
  TextLayout::SetPersianDigits(false);
  TextLayout layout;
  const TextStyle style = Style(HorizontalAlign::Center);
  layout.Set("2027", style, {300, 60});
  Bitmap ascii;
  layout.Render(ascii);
  // A copy, because the second rendering draws into the same bitmap.
  const Bitmap before = ascii;
  TextLayout::SetPersianDigits(true);
  // Text, style and box are the same as before, so only the changed switch can make the layout
  // work again.
  layout.Set("2027", style, {300, 60});
  EXPECT_TRUE(layout.Render(ascii));
  EXPECT_FALSE(SamePixels(before, ascii));
}

TEST(TextWrap, LongTextBreaksAtTheBoxWidthOnlyWhenWrapping) {
  const std::string text = kQuitQuestion + " " + kQuitQuestion + " " + kQuitQuestion;
  TextStyle style = Style(HorizontalAlign::Right);
  TextLayout layout;
  layout.Set("سلام", style, {300, 400});
  // The height of a single line, measured with a word that fits the box, serves as the unit for
  // the checks below.
  const float lineHeight = layout.TextSize().y;
  layout.Set(text, style, {300, 400});
  const Vec2 wrapped = layout.TextSize();
  EXPECT_LE(wrapped.x, 300);
  // More than two and a half lines means that the text took at least three.
  EXPECT_GT(wrapped.y, 2.5f * lineHeight);
  // The preferred width ignores wrapping, so it may exceed the box of 300 while the wrapped text
  // stays inside it.
  EXPECT_GT(layout.PreferredWidth(), 600);

  style.wrap = false;
  layout.Set(text, style, {300, 400});
  EXPECT_GT(layout.TextSize().x, 600);
  EXPECT_FLOAT_EQ(layout.TextSize().y, lineHeight);

  // A word longer than the box is broken inside the word rather than running out of it.
  style.wrap = true;
  layout.Set("خارجخارجخارجخارجخارجخارجخارج", style, {100, 400});
  EXPECT_LE(layout.TextSize().x, 100);
}

TEST(TextWrap, LineSpacingSpreadsTheLines) {
  TextStyle style = Style(HorizontalAlign::Right);
  TextLayout layout;
  // The box is narrow enough to wrap the question, which gives the spacing several lines to act
  // on.
  layout.Set(kQuitQuestion, style, {120, 600});
  const float single = layout.TextSize().y;
  style.lineSpacing = 2;
  layout.Set(kQuitQuestion, style, {120, 600});
  // The bound is below 2 so that the whole block may grow by less than the spacing itself.
  EXPECT_GT(layout.TextSize().y, single * 1.6f);
}

// Texts that must show exactly what a plain layout of `shownAs` shows.
struct EscapeCase {
  std::string text;
  bool richText;
  std::string shownAs;
};

class TextEscaping : public testing::TestWithParam<EscapeCase> {};

TEST_P(TextEscaping, ShowsTheTextAsWritten) {
  TextStyle style = Style(HorizontalAlign::Left);
  style.richText = GetParam().richText;
  TextLayout layout;
  layout.Set(GetParam().text, style, {2000, 100});
  TextStyle plain = style;
  // Markup is off on the expected side, so its characters are taken literally, including any that
  // look like a tag.
  plain.richText = false;
  TextLayout expected;
  expected.Set(GetParam().shownAs, plain, {2000, 100});
  // Compares widths in a very wide box: a tag wrongly hidden, or wrongly shown, changes the width
  // by far more than half a pixel.
  EXPECT_NEAR(layout.PreferredWidth(), expected.PreferredWidth(), 0.5f);
}

// Entities and tags outside the supported set must appear as typed, while known tags vanish and
// act. The last case asks for the size the style already has, so its width must equal that of a
// plain x.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextEscaping,
    testing::Values(EscapeCase{"1 < 2 && 3 > 2", true, "1 < 2 && 3 > 2"},
                    EscapeCase{"&amp; &lt;", true, "&amp; &lt;"},
                    EscapeCase{"<u>x</u>", true, "<u>x</u>"},
                    EscapeCase{"<span foreground='red'>x</span>", true, "<span foreground='red'>x</span>"},
                    EscapeCase{"<b>x</b>", false, "<b>x</b>"},
                    EscapeCase{"<color=red>x</color> 1<2", true, "x 1<2"},
                    EscapeCase{"<size=32>x</size>", true, "x"}));

// The colour of the most strongly inked pixel.
test::Argb Strongest(const Bitmap& bitmap) {
  test::Argb best{0, 0, 0, 0};
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x)
      if (At(bitmap, x, y).a > best.a) best = At(bitmap, x, y);
  return best;
}

struct ColorCase {
  std::string text;
  int r, g, b, a;  // premultiplied, of a fully covered pixel
};

class TextColor : public testing::TestWithParam<ColorCase> {};

TEST_P(TextColor, TagsAndStyleColourTheInk) {
  TextStyle style = Style(HorizontalAlign::Center);
  // Large glyphs have strokes thick enough to cover some pixels completely.
  style.size = 60;
  // Blue is the style's colour, so a tag that had no effect would show as blue ink.
  style.color = Color::Hex(0x0000FF);
  const test::Argb ink = Strongest(Draw(GetParam().text, style, {400, 100}));
  EXPECT_NEAR(ink.a, GetParam().a, 3);
  EXPECT_NEAR(ink.r, GetParam().r, 3);
  EXPECT_NEAR(ink.g, GetParam().g, 3);
  EXPECT_NEAR(ink.b, GetParam().b, 3);
}

// The two green cases share a value of 128 for different reasons: the named colour is that dark at
// full alpha, while the last is full green at alpha 0x80, and 255 * 128 / 255 gives 128.
INSTANTIATE_TEST_SUITE_P(Tags, TextColor,
                         testing::Values(ColorCase{"سلام", 0, 0, 255, 255},
                                         ColorCase{"<color=#ff0000>سلام</color>", 255, 0, 0, 255},
                                         ColorCase{"<color=green>سلام</color>", 0, 128, 0, 255},
                                         ColorCase{"<color=#00ff0080>سلام</color>", 0, 128, 0, 128}));

TEST(TextRich, SizeAndBoldTagsChangeTheShape) {
  TextLayout layout;
  const TextStyle style = Style(HorizontalAlign::Center);
  layout.Set("سلام", style, {600, 200});
  const Vec2 plain = layout.TextSize();
  layout.Set("<size=64>سلام</size>", style, {600, 200});
  // Twice the style's size should about double the height; 1.7 allows for rounding in the font's
  // measures.
  EXPECT_GT(layout.TextSize().y, plain.y * 1.7f);
  layout.Set("<b>سلام</b>", style, {600, 200});
  EXPECT_GT(layout.TextSize().x, plain.x);
}

// Found by fuzzing: a size past long was undefined, and a size in the millions would draw glyphs of
// gigabytes.
TEST(TextRich, ASizeTagIsHeldToTheLargestAScreenTakes) {
  TextLayout layout;
  const TextStyle style = Style(HorizontalAlign::Center);
  layout.Set("<size=200>سلام</size>", style, {600, 200});
  const Vec2 largest = layout.TextSize();
  // The second number does not fit a 64-bit integer, so reading it must not overflow. Both must
  // end up as tall as size 200.
  for (const char* size : {"100000", "45511100000000000000000000000"}) {
    layout.Set(std::string("<size=") + size + ">سلام</size>", style, {600, 200});
    EXPECT_EQ(layout.TextSize().y, largest.y) << size;
  }
}

class TextBadMarkup : public testing::TestWithParam<std::string> {};

TEST_P(TextBadMarkup, FallsBackToPlainTextThatIsStillDrawn) {
  TextLayout layout;
  layout.Set(GetParam(), Style(HorizontalAlign::Center), {600, 100});
  Bitmap bitmap;
  // The assertion covers the whole call: markup that cannot be parsed must still lead to a drawn
  // bitmap, not an empty one.
  ASSERT_TRUE(layout.Render(bitmap));
  EXPECT_FALSE(InkOf(bitmap).empty());
}

// Covers tags left open, closed without opening or crossed, values that are unknown, malformed or
// absent, and bytes that never occur in valid UTF-8.
INSTANTIATE_TEST_SUITE_P(Markup, TextBadMarkup,
                         testing::Values("<b>بسته نشده", "</color>سلام", "<color=#zz>سلام</color>",
                                         "<color=nosuchcolour>سلام</color>", "<b><i>سلام</b></i>",
                                         "<size=>سلام</size>", "سلام \xff\xfe <b>x</b>"));

TEST(TextCache, LaysOutAgainOnlyWhenSomethingChanged) {
  TextLayout layout;
  TextStyle style = Style(HorizontalAlign::Right);
  Bitmap bitmap;
  layout.Set(kQuitQuestion, style, {500, 100});
  EXPECT_TRUE(layout.Render(bitmap));
  // Measuring after rendering must use the layout already made, so the count below stays at 1.
  layout.TextSize();
  layout.PreferredWidth();
  EXPECT_EQ(layout.layoutCount(), 1);

  layout.Set(kQuitQuestion, style, {500, 100});
  // False means that the bitmap already shows this text and was not drawn again.
  EXPECT_FALSE(layout.Render(bitmap));
  EXPECT_EQ(layout.layoutCount(), 1);

  style.color = Color::Hex(0xFF0000);
  layout.Set(kQuitQuestion, style, {500, 100});
  EXPECT_TRUE(layout.Render(bitmap));
  // A new colour counts as a change although it moves no glyph.
  EXPECT_EQ(layout.layoutCount(), 2);

  layout.Set(kQuitQuestion, style, {500, 120});
  EXPECT_TRUE(layout.Render(bitmap));
  EXPECT_EQ(bitmap.height(), 120);
  layout.Set("سلام", style, {500, 120});
  layout.TextSize();
  // One layout each for the first text, the new colour, the new box and the new text makes 4.
  EXPECT_EQ(layout.layoutCount(), 4);

  // A different target (or one changed since) is drawn even when the text is the same.
  Bitmap other;
  // The text was laid out by the measurement above, but this bitmap has never been drawn to, so it
  // must be filled.
  EXPECT_TRUE(layout.Render(other));
  EXPECT_FALSE(InkOf(other).empty());
  // Resizing changes the target behind the layout's back; the next rendering must notice it and
  // restore the box's size.
  other.Resize(10, 10);
  EXPECT_TRUE(layout.Render(other));
  EXPECT_EQ(other.width(), 500);
}

TEST(TextBox, BitmapTakesTheBoxSizeRoundedUp) {
  const Bitmap bitmap = Draw("x", Style(HorizontalAlign::Center), {100.2f, 40.5f});
  // 100.2 becomes 101 and 40.5 becomes 41, so the part of a pixel at the edge is not cut off.
  EXPECT_EQ(bitmap.width(), 101);
  EXPECT_EQ(bitmap.height(), 41);
}

TEST(TextFonts, MissingFamilyIsReportedAndTextStillShows) {
  // This needs the named font to be installed on the machine that runs the tests.
  EXPECT_TRUE(FontAvailable("Noto Sans Arabic"));
  EXPECT_FALSE(FontAvailable("No Such Family Anywhere"));
  TextStyle style = Style(HorizontalAlign::Center);
  style.font = "No Such Family Anywhere";
  // A missing family must lead to another font being used, not to an empty picture.
  EXPECT_FALSE(InkOf(Draw(kQuitQuestion, style, {600, 100})).empty());
}

}  // namespace
}  // namespace engine
