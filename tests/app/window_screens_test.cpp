// The game's main screens in a real window (the test command provides a virtual display): each
// test plays to a screen through the driver, takes a screenshot and checks that the screen's text
// was drawn where its layout puts it, and that Persian reads from the right. The words come from
// the snapshots, so the tests follow whatever content the build shipped.
//
// Set NISO_SCREENS_DIR to keep the screenshots there.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content_words.h"
#include "niso_run.h"
#include "app/audio/sound_toggles_view.h"
#include "app/level/completed_panel_view.h"
#include "level/chp_n.h"

namespace {

using namespace niso_test;
using nlohmann::json;

constexpr char kFlags[] = "--country ir --seed 11";

// ---- Ink shapes: what a text looks like, independent of its size -------------------------------

struct Mask {
  int width = 0, height = 0;
  std::vector<bool> on;
  bool At(int x, int y) const { return on[static_cast<std::size_t>(y) * width + x]; }
  int Count() const { return static_cast<int>(std::count(on.begin(), on.end(), true)); }
};

struct PixelBox {
  int x0, y0, x1, y1;  // [x0, x1) x [y0, y1) in image pixels
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

template <class Test>
Mask MaskOf(const Png& png, PixelBox box, Test test) {
  Mask m{box.width(), box.height(), {}};
  m.on.resize(static_cast<std::size_t>(std::max(0, m.width * m.height)));
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) m.on[static_cast<std::size_t>(y) * m.width + x] = test(png.Pixel(box.x0 + x, box.y0 + y));
  return m;
}

template <class Test>
Mask MaskOf(const Png& png, const Rect& r, Test test) {
  const auto [x0, y0, x1, y1] = png.PixelsOf(r);
  return MaskOf(png, PixelBox{x0, y0, x1, y1}, test);
}

// A text as the game's labels set it (its font, bold, Pango's bidi), `pixels` high.
Mask RenderText(const std::string& text, float pixels) {
  cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(probe);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Noto Sans Arabic Bold");
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_auto_dir(layout, TRUE);
  pango_layout_set_text(layout, text.c_str(), -1);
  int w = 0, h = 0;
  pango_layout_get_pixel_size(layout, &w, &h);
  w += 8;
  h += 8;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* target = cairo_create(surface);
  cairo_move_to(target, 4, 4);
  pango_cairo_update_layout(target, layout);
  pango_cairo_show_layout(target, layout);
  cairo_surface_flush(surface);
  Mask m{w, h, std::vector<bool>(static_cast<std::size_t>(w) * h)};
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.on[static_cast<std::size_t>(y) * w + x] = data[y * stride + x] >= 128;
  cairo_destroy(target);
  cairo_surface_destroy(surface);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(probe);
  return m;
}

// The ink's density over a cols x rows grid laid on its bounding box; empty without ink.
std::vector<float> Shape(const Mask& m, int cols, int rows) {
  int x0 = m.width, y0 = m.height, x1 = -1, y1 = -1;
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x)
      if (m.At(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  std::vector<float> cells(static_cast<std::size_t>(cols * rows));
  const float w = static_cast<float>(x1 - x0 + 1), h = static_cast<float>(y1 - y0 + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (m.At(x, y)) {
        const int cx = std::min(cols - 1, static_cast<int>((x - x0) * cols / w));
        const int cy = std::min(rows - 1, static_cast<int>((y - y0) * rows / h));
        cells[static_cast<std::size_t>(cy * cols + cx)] += 1;
      }
  for (float& c : cells) c /= (w / cols) * (h / rows);
  return cells;
}

// Pearson correlation; 0 when either side is empty or flat.
float Correlation(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.empty() || a.size() != b.size()) return 0;
  const float n = static_cast<float>(a.size());
  float ma = 0, mb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
  float ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) * (a[i] - ma);
    bb += (b[i] - mb) * (b[i] - mb);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// ---- Words -------------------------------------------------------------------------------------

std::string Reversed(const std::string& text) {
  std::string out;
  const std::vector<std::string> letters = Letters(text);
  for (auto it = letters.rbegin(); it != letters.rend(); ++it) out += *it;
  return out;
}

bool Active(const json& snap, const std::string& name) {
  return std::find(snap["active"].begin(), snap["active"].end(), name) != snap["active"].end();
}

// ---- Colours -----------------------------------------------------------------------------------

// A paper card, or the gold of a row that pays coins.
bool IsCard(Rgb c) {
  return (c[0] >= 235 && c[1] >= 228 && c[2] >= 210) || (c[0] >= 240 && c[1] >= 190 && c[1] <= 225 && c[2] <= 90);
}
bool IsCardInk(Rgb c) { return c[0] + c[1] + c[2] < 330; }
// The gold of the selection rings and the title, apart from the line's orange.
bool IsGold(Rgb c) { return c[0] > 220 && c[1] > 170 && c[1] < 220 && c[2] < 110; }
bool IsLineOrange(Rgb c) { return c[0] > 235 && c[1] > 110 && c[1] < 165 && c[2] < 80; }
// A gold face from its light top to its darker bottom.
bool IsGoldFace(Rgb c) { return c[0] > 200 && c[1] > 130 && c[2] < 130; }
bool IsPole(Rgb c) { return c[0] > 110 && c[0] < 170 && c[1] > 60 && c[1] < 120 && c[2] < 80; }
bool IsGreen(Rgb c) { return c[1] > c[0] + 70 && c[1] > c[2] + 50; }
bool IsStrikeRed(Rgb c) { return c[0] > 190 && c[1] < 130 && c[2] < 120; }
bool IsPaper(Rgb c) { return c[0] > 228 && c[1] > 212 && c[2] > 180; }
// Text on a light face: the ribbon's dark purple, the ink, or a locked entry's muted purple.
bool IsPurpleInk(Rgb c) { return c[2] > c[1] + 40 && c[0] + c[1] + c[2] < 420; }
// Light text on a darker face, with its anti-aliased edge.
bool IsLightText(Rgb c) { return std::min({c[0], c[1], c[2]}) > 175; }

// ---- The fixture -------------------------------------------------------------------------------

class WindowScreens : public NisoTest {
 protected:
  // The first level's rows and circle, from a headless session that only looks at it.
  static void SetUpTestSuite() {
    const fs::path probe = fs::temp_directory_path() / ("niso_window_probe_" + std::to_string(::getpid()));
    fs::remove_all(probe);
    fs::create_directories(probe);
    probeRun_ = RunNiso(probe / "script.txt", "wait 3\ndump " + (probe / "probe.json").string() + "\n",
                        std::string("--headless ") + kFlags, probe / "data");
    firstLevel_ = LoadJson(probe / "probe.json");
    fs::remove_all(probe);
  }

  void SetUp() override {
    NisoTest::SetUp();
    ASSERT_EQ(probeRun_.status, 0) << probeRun_.output;
    ASSERT_EQ(firstLevel_["scene"], "Level");
    for (const auto& row : firstLevel_["rows"]) words.push_back(row["word"]);
    ASSERT_GE(words.size(), 2u);
    if (const char* keep = std::getenv("NISO_SCREENS_DIR")) {
      shots = keep;
      fs::create_directories(shots);
    } else {
      shots = dir;
    }
  }

  fs::path Shot(const std::string& name) const { return shots / (name + ".png"); }
  fs::path Dump(const std::string& name) const { return dir / (name + ".json"); }
  std::string Capture(const std::string& name) const {
    return "screenshot " + Shot(name).string() + "\ndump " + Dump(name).string() + "\n";
  }

  Result Window(const std::string& script) { return RunNiso(dir / "window.txt", script, kFlags, dir / "data"); }
  Result Headless(const std::string& script) {
    return RunNiso(dir / "headless.txt", script, std::string("--headless ") + kFlags, dir / "data");
  }

  // Level 1 from its start to the level-complete panel, one swipe a row.
  std::string SolveFirstLevel() const {
    std::string s = "wait 3\ntap Tutorial_0/Close\nwait 0.5\n";
    for (const std::string& w : words) s += "swipe " + w + "\nwait 0.6\n";
    return s + "until NextLevelButton\n";
  }

  // A returning player: level 1 solved, back on the menu with level 2 to play.
  void BecomeReturningPlayer() {
    const Result r = Headless(SolveFirstLevel() + "wait 1\ntap NextLevelButton\nwait 3\ntap MenuButton\nwait 2\n");
    ASSERT_EQ(r.status, 0) << r.output;
  }

  // A snapshot after `script`, from a headless session over a copy of the data folder.
  json Probe(const std::string& script) {
    fs::remove_all(dir / "probe");
    if (fs::exists(dir / "data")) fs::copy(dir / "data", dir / "probe", fs::copy_options::recursive);
    const Result r = RunNiso(dir / "probe.txt", script + "dump " + (dir / "probe.json").string() + "\n",
                             std::string("--headless ") + kFlags, dir / "probe");
    EXPECT_EQ(r.status, 0) << r.output;
    return LoadJson(dir / "probe.json");
  }

  // The script that opens the running level and swipes its rows, and the snapshot there.
  std::pair<std::string, json> OpenRunningLevel() {
    std::string script = "wait 3\n";
    json snap = Probe(script);
    if (snap["scene"] == "Menu") {
      script += "tap PlayButton\nwait 3\n";
      snap = Probe(script);
    }
    if (snap["tutorial"].get<int>() >= 0)
      script += "tap Tutorial_" + std::to_string(snap["tutorial"].get<int>()) + "/Close\nwait 0.5\n";
    for (const auto& row : snap["rows"])
      if (!row["found"].get<bool>()) script += "swipe " + row["word"].get<std::string>() + "\nwait 0.6\n";
    return {script, snap};
  }

  std::vector<std::string> words;
  fs::path shots;

 private:
  static inline Result probeRun_;
  static inline json firstLevel_;
};

// ---- The level screen --------------------------------------------------------------------------

// The answer grid's letter cards, found by their colour between the top bar and the word bubble and
// between the buttons on either side under the top bar (whose labels are as white as a card): rows of
// cards top down, each row's cards from the right.
std::vector<std::vector<PixelBox>> CardRows(const Png& png) {
  const auto [x0, y0, x1, y1] = png.PixelsOf({150, 110, 570, 640});
  std::vector<std::vector<PixelBox>> rows;
  int bandStart = -1;
  auto closeBand = [&](int bandEnd) {
    const int height = bandEnd - bandStart;
    if (height < 8) return;
    // Columns with card above and below the letters; between two cards there is none. A tall
    // letter (ل, ا) leaves less than half of its column to the card.
    std::vector<PixelBox> cards;
    int runStart = -1;
    for (int x = x0; x <= x1; ++x) {
      int card = 0;
      if (x < x1)
        for (int y = bandStart; y < bandEnd; ++y) card += IsCard(png.Pixel(x, y));
      const bool isCard = x < x1 && card * 5 >= height;
      if (isCard && runStart < 0) runStart = x;
      if (!isCard && runStart >= 0) {
        if (x - runStart >= 8) cards.push_back({runStart, bandStart, x, bandEnd});
        runStart = -1;
      }
    }
    std::reverse(cards.begin(), cards.end());
    if (!cards.empty()) rows.push_back(std::move(cards));
  };
  for (int y = y0; y <= y1; ++y) {
    int card = 0;
    if (y < y1)
      for (int x = x0; x < x1; ++x) card += IsCard(png.Pixel(x, y));
    const bool inBand = y < y1 && card >= 10;
    if (inBand && bandStart < 0) bandStart = y;
    if (!inBand && bandStart >= 0) {
      closeBand(y);
      bandStart = -1;
    }
  }
  return rows;
}

PixelBox Inner(PixelBox b) {
  const int dx = b.width() / 10, dy = b.height() / 10;
  return {b.x0 + dx, b.y0 + dy, b.x1 - dx, b.y1 - dy};
}

// How well the cards, read from the right, show `word`'s letters, against the same cards read from
// the left: the sums of each card's shape correlation with the letter it should hold.
std::pair<float, float> RowReading(const Png& png, const std::vector<PixelBox>& cards, const std::string& word) {
  const std::vector<std::string> letters = Letters(word);
  float fromRight = 0, fromLeft = 0;
  for (std::size_t k = 0; k < cards.size() && k < letters.size(); ++k) {
    const std::vector<float> card = Shape(MaskOf(png, Inner(cards[k]), IsCardInk), 6, 6);
    fromRight += Correlation(card, Shape(RenderText(letters[k], 40), 6, 6));
    fromLeft += Correlation(card, Shape(RenderText(letters[letters.size() - 1 - k], 40), 6, 6));
  }
  return {fromRight, fromLeft};
}

TEST_F(WindowScreens, LevelScreenShowsAFoundRowAndTheHeldSwipe) {
  // A row whose word reads differently from the left, so that its direction shows.
  const auto found = std::find_if(words.begin(), words.end(), [](const std::string& w) { return w != Reversed(w); });
  ASSERT_NE(found, words.end());
  const std::size_t foundRow = found - words.begin();
  // Held: the start of another row, not itself a row (the release must not find it), again one
  // that reads differently from the left.
  std::string held;
  for (const std::string& w : words) {
    const std::vector<std::string> letters = Letters(w);
    for (std::size_t n = std::min<std::size_t>(3, letters.size()); n >= 2 && held.empty(); --n) {
      std::string prefix;
      for (std::size_t i = 0; i < n; ++i) prefix += letters[i];
      if (w != *found && prefix != Reversed(prefix) && std::find(words.begin(), words.end(), prefix) == words.end())
        held = prefix;
    }
  }
  ASSERT_FALSE(held.empty()) << "no row starts with letters that make a partial swipe";

  const Result r = Window("wait 3\ntap Tutorial_0/Close\nwait 0.5\nswipe " + *found + "\nwait 1\nhold " + held +
                          "\nwait 0.3\n" + Capture("level_held") + "release\nwait 1\n" + Capture("level_released"));
  ASSERT_EQ(r.status, 0) << r.output;
  const json snap = LoadJson(Dump("level_held"));
  ASSERT_EQ(snap["scene"], "Level");
  ASSERT_TRUE(snap["rows"][foundRow]["found"].get<bool>());
  ASSERT_EQ(snap["spelled"], held);

  Png png(Shot("level_held"));
  ASSERT_TRUE(png.ok());

  // The grid: one row of cards a row of the level, each as long as its word; only the found row
  // has letters, and its first letter is in its rightmost card.
  const auto rows = CardRows(png);
  ASSERT_EQ(rows.size(), snap["rows"].size()) << "a band of cards a row (one column of rows in level 1)";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const std::string word = snap["rows"][i]["word"];
    ASSERT_EQ(rows[i].size(), Letters(word).size());
    for (const PixelBox& card : rows[i]) {
      const int ink = MaskOf(png, Inner(card), IsCardInk).Count();
      if (snap["rows"][i]["found"].get<bool>())
        EXPECT_GT(ink, card.width() * card.height() / 50) << "a found row shows its letters";
      else
        EXPECT_LE(ink, 2) << "a row not found yet shows no letter";
    }
  }
  const auto [fromRight, fromLeft] = RowReading(png, rows[foundRow], *found);
  EXPECT_GT(fromRight, fromLeft + 0.15f * Letters(*found).size())
      << "the found row reads from the right: " << fromRight << " against " << fromLeft;

  // The word bubble above the circle: the spelled letters, joined and read from the right.
  const Rect bubble = Rect::Around(360, 688, 300, 42);
  const Mask bubbleInk = MaskOf(png, bubble, IsLightText);
  EXPECT_GT(bubbleInk.Count(), 150) << "the bubble shows the spelled letters";
  const float px = 48 * png.scale();
  const float asSpelled = Correlation(Shape(bubbleInk, 12, 4), Shape(RenderText(held, px), 12, 4));
  const float reversed = Correlation(Shape(bubbleInk, 12, 4), Shape(RenderText(Reversed(held), px), 12, 4));
  EXPECT_GT(asSpelled, 0.75f) << "the bubble shows " << held;
  EXPECT_GT(asSpelled, reversed + 0.1f) << "the bubble reads from the right: " << asSpelled << " against "
                                        << reversed;

  // The circle: the selected letters' rings and the line between them.
  const Rect circle = Rect::Around(360, 970, 190, 190);
  EXPECT_GT(png.Count(circle, IsGold), 300) << "the selected letters are lit";
  EXPECT_GT(png.Count(circle, IsLineOrange), 150) << "the swipe's line is drawn";

  // Lifting the finger takes the rings, the line and the bubble away.
  Png released(Shot("level_released"));
  ASSERT_TRUE(released.ok());
  EXPECT_EQ(LoadJson(Dump("level_released"))["spelled"], "");
  EXPECT_LT(released.Count(circle, IsGold), 20);
  EXPECT_LT(released.Count(circle, IsLineOrange), 20);
  EXPECT_LT(released.Count(bubble, IsLightText), 20);
}

// ---- The level-complete panel ------------------------------------------------------------------

TEST_F(WindowScreens, LevelCompletePanelShowsItsHeadingAndNextButton) {
  const Result r = Window(SolveFirstLevel() + "wait 1\n" + Capture("level_complete"));
  ASSERT_EQ(r.status, 0) << r.output;
  const json snap = LoadJson(Dump("level_complete"));
  ASSERT_TRUE(Active(snap, CompletedPanelView::kNextLevel));
  ASSERT_FALSE(Active(snap, CompletedPanelView::kChapterPanel)) << "level 1 does not end its chapter";

  Png png(Shot("level_complete"));
  ASSERT_TRUE(png.ok());
  // The paper frame, whose heading is purple ink near its top.
  EXPECT_GT(png.Share(Rect::Around(360, 640, 280, 370), IsPaper), 0.6f);
  EXPECT_GT(png.Count(Rect::Around(360, 330, 270, 45), IsPurpleInk), 400) << "the heading is drawn";
  // The badge, and the next-level button with its white label.
  EXPECT_GT(png.Share(Rect::Around(360, 530, 60, 60), IsGoldFace), 0.3f) << "the badge";
  EXPECT_GT(png.Share(Rect::Around(360, 900, 140, 44), IsGreen), 0.4f);
  EXPECT_GT(png.Count(Rect::Around(360, 897, 130, 30), IsLightText), 150) << "the button's label is drawn";
  // Under the rays the level's line; below it, where a chapter's end shows its chest, bare paper.
  EXPECT_GT(png.Count(Rect::Around(360, 715, 270, 30), IsDarkInk), 150) << "the level's line is drawn";
  EXPECT_GT(png.Share({100, 760, 620, 840}, IsPaper), 0.98f);
  // The level behind is dimmed: its circle is no longer near white.
  const Rgb behind = png.AtCanvas(360, 1080);
  EXPECT_LT(behind[0] + behind[1] + behind[2], 450) << "the panel's dim covers the level";
}

// The chapter's end shows its line, a closed chest and the way on, one under the other.
TEST_F(WindowScreens, ChapterEndPanelShowsItsLineAboveTheChest) {
  // Headless through the chapter's levels up to its last one, which is played in the window.
  std::string last;
  for (int level = 0; level < 40 && last.empty(); ++level) {
    const auto [script, snap] = OpenRunningLevel();
    ASSERT_EQ(snap["scene"], "Level");
    ASSERT_EQ(snap["chapterNumber"], 1) << "level " << snap["fakeLevel"] << " is past the first chapter";
    if (Active(Probe(script + "wait 3\n"), CompletedPanelView::kNextChapter)) {
      last = script;
    } else {
      const Result r = Headless(script + "until NextLevelButton\nwait 0.5\ntap NextLevelButton\nwait 3\n");
      ASSERT_EQ(r.status, 0) << r.output;
    }
  }
  ASSERT_FALSE(last.empty()) << "no end of the first chapter";
  const Result r = Window(last + "until NextChapterButton\nwait 1.5\n" + Capture("chapter_end"));
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_TRUE(Active(LoadJson(Dump("chapter_end")), CompletedPanelView::kChapterPanel));
  ASSERT_FALSE(Active(LoadJson(Dump("chapter_end")), CompletedPanelView::kNextLevel));

  Png png(Shot("chapter_end"));
  ASSERT_TRUE(png.ok());
  auto IsWood = [](Rgb c) { return c[0] > 90 && c[0] < 170 && c[0] > c[1] + 30 && c[2] < 60; };
  // The badge wears the chapter's purple rather than the level's gold.
  EXPECT_LT(png.Share(Rect::Around(360, 530, 60, 60), IsGoldFace), 0.1f);
  EXPECT_GT(png.Share(Rect::Around(360, 530, 60, 60), [](Rgb c) { return c[2] > c[1] + 80; }), 0.3f);
  // The line in ink, with no chest over it, and the chest under it.
  const Rect line = Rect::Around(360, 702, 250, 26);
  EXPECT_GT(png.Count(line, IsPurpleInk), 400) << "the chapter's line is drawn";
  EXPECT_LT(png.Count(line, IsWood), 10) << "the chest leaves the line uncovered";
  EXPECT_GT(png.Count(Rect::Around(360, 805, 80, 60), IsWood), 1000) << "the chest";
  // The way on, under the chest.
  EXPECT_GT(png.Share(Rect::Around(360, 940, 140, 44), IsGreen), 0.4f);
  EXPECT_GT(png.Count(Rect::Around(360, 937, 130, 30), IsLightText), 100) << "the button's label";
  EXPECT_LT(png.Count(Rect::Around(360, 940, 140, 44), IsWood), 10) << "the chest leaves the button clear";
}

// ---- The menu ----------------------------------------------------------------------------------

TEST_F(WindowScreens, MenuShowsPlayButtonSoundTogglesAndCoins) {
  BecomeReturningPlayer();
  const Result r =
      Window("wait 3\n" + Capture("menu") + "tap SoundToggle\nwait 0.5\n" + Capture("menu_sound_off"));
  ASSERT_EQ(r.status, 0) << r.output;
  const json snap = LoadJson(Dump("menu"));
  ASSERT_EQ(snap["scene"], "Menu");
  ASSERT_GT(snap["fakeLevel"].get<int>(), 1) << "a returning player's menu";
  ASSERT_GT(snap["coins"].get<int>(), 0);

  Png png(Shot("menu"));
  ASSERT_TRUE(png.ok());
  EXPECT_GT(png.Count(Rect::Around(360, 260, 300, 80), IsGold), 800) << "the game's title";
  // The title is the logo picture: beside the name, its letter circle's cream face with purple letters.
  EXPECT_GT(png.Share(Rect::Around(530, 250, 10, 10), IsPaper), 0.8f) << "the logo's letter circle";
  EXPECT_GT(png.Count(Rect::Around(530, 250, 70, 70), IsPurpleInk), 600) << "the logo's letters";
  // The play button: its word, and under it the level to play (a returning player's).
  EXPECT_GT(png.Share(Rect::Around(360, 800, 200, 66), IsGreen), 0.4f);
  EXPECT_GT(png.Count(Rect::Around(360, 778, 190, 30), IsLightText), 250) << "the play button's label";
  EXPECT_GT(png.Count(Rect::Around(360, 838, 170, 18), IsLightText), 60) << "the level to play";
  EXPECT_GT(png.Count(Rect::Around(360, 928, 150, 34), IsLightText), 150) << "the chapters button's label";

  // The coin counter at the top left: its coin, and the balance in white on its pill.
  EXPECT_GT(png.Share(Rect::Around(71, 70, 20, 20), IsGoldFace), 0.8f) << "the coin";
  EXPECT_GT(png.Count(Rect::Around(168, 68, 62, 26), IsLightText), 80) << "the coin balance";

  // The two switches at the top right: gold while on; the sound one greys and is struck through
  // once pressed, and the music one stays on.
  struct Switch {
    const char* name;
    float x;
  };
  const Switch sound{SoundTogglesView::kSound, 650}, music{SoundTogglesView::kMusic, 546};
  auto Gold = [](const Png& p, const Switch& s) { return p.Share(Rect::Around(s.x, 70, 36, 36), IsGoldFace); };
  auto Glyph = [](const Png& p, const Switch& s) { return p.Count(Rect::Around(s.x, 68, 24, 24), IsDarkInk); };
  for (const Switch& s : {sound, music}) {
    SCOPED_TRACE(s.name);
    EXPECT_GT(Gold(png, s), 0.4f);
    EXPECT_GT(Glyph(png, s), 40) << "the switch's glyph";
  }
  EXPECT_NE(snap["store"].value("sfxc", std::string()), "0");

  Png off(Shot("menu_sound_off"));
  ASSERT_TRUE(off.ok());
  EXPECT_EQ(LoadJson(Dump("menu_sound_off"))["store"].value("sfxc", std::string()), "0");
  EXPECT_LT(Gold(off, sound), 0.05f) << "the sound switch is grey once off";
  EXPECT_GT(off.Count(Rect::Around(sound.x, 70, 30, 30), IsStrikeRed), 60) << "and struck through";
  EXPECT_GT(Gold(off, music), 0.4f) << "the music switch is still on";
}

// ---- The chapter list --------------------------------------------------------------------------

TEST_F(WindowScreens, ChapterListShowsItsEntriesFromTheRight) {
  BecomeReturningPlayer();
  const Result r = Window("wait 3\ntap ChaptersButton\nuntil ChapterBackButton\nwait 1\n" + Capture("chapters"));
  ASSERT_EQ(r.status, 0) << r.output;
  const json snap = LoadJson(Dump("chapters"));
  const int current = snap["chapterNumber"];
  int chapters = 0;
  while (Active(snap, chpN::kChapterPrefix + std::to_string(chapters + 1))) ++chapters;
  ASSERT_GT(chapters, current) << "the list holds the current chapter and locked ones after it";

  Png png(Shot("chapters"));
  ASSERT_TRUE(png.ok());
  // The scroll view (y 135 to 1065) stacks the 65-high entries 75 apart, below a padding of 15.
  constexpr float kViewBottom = 1065, kFirstCentre = 182.5f, kRow = 75;
  int shown = 0;
  for (int n = 1; n <= chapters && kFirstCentre + kRow * (n - 1) + 32.5f <= kViewBottom; ++n, ++shown) {
    SCOPED_TRACE(chpN::kChapterPrefix + std::to_string(n));
    const float y = kFirstCentre + kRow * (n - 1);
    // Right to left: the flag at the right end, the title, the count of levels at the left.
    EXPECT_GT(png.Count(Rect::Around(390, y, 190, 22), IsPurpleInk), 150) << "the title";
    EXPECT_GT(png.Count(Rect::Around(140, y, 60, 20), IsPurpleInk), 10) << "the count";
    // Open chapters are paper; the locked ones after the current chapter are greyed.
    const bool open = n <= current;
    EXPECT_EQ(png.Share(Rect::Around(80, y, 6, 10), IsPaper) > 0.8f, open) << (open ? "open" : "locked");
    // The flag is a picture: an open chapter's flag on its brown pole, a locked chapter's gold lock.
    const Rect flag = Rect::Around(608, y, 24, 24);
    if (open) {
      EXPECT_GT(png.Count(flag, IsPole), 30) << "the flag's pole";
      EXPECT_GT(png.Count(flag, [](Rgb c) { return IsPurpleInk(c) || IsGreen(c); }), 100) << "the flag's cloth";
    } else {
      EXPECT_GT(png.Count(flag, IsGoldFace), 150) << "the lock";
    }
  }
  EXPECT_GE(shown, 10) << "the view shows a screenful of chapters";

  // Below the view the sheet is bare: the entries further down stay inside their scroll view.
  const Rgb sheet = png.AtCanvas(50, 600);
  EXPECT_GT(png.Share({40, kViewBottom + 8, 680, 1150}, [&](Rgb c) { return Distance(c, sheet) < 40; }), 0.97f);
  // The way back under the sheet.
  EXPECT_GT(png.Count(Rect::Around(360, 1207, 130, 30), IsLightText), 150) << "the back button's label";
}

}  // namespace
