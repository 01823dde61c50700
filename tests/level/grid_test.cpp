/*
 * Runs the answer grid on a scene that holds only a canvas, a GameManager and the grid view, and
 * checks layout, coins, restored rows, hints and drawn pixels. The fixture loads that scene, then
 * Build puts words into the level record, sizes the completed flags and asks the grid to generate
 * its rows. From there the tests call rows and cells directly and read their state back. Tests
 * that run several cases share one GameManager, so each case clears what the one before left on
 * the panel, in the counters or in the store.
 */
#include <string>
#include <vector>

#include "app/level/answer_grid_view.h"
#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/game_center.h"
#include "platform/engine/animator.h"
#include "platform/engine/grid_layout.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/scene.h"
#include "screen/game_manager.h"
#include "support/game_fixture.h"

namespace {

using engine::Color;
using engine::GridLayout;

// A found letter is opaque black and a hinted one is the same black at alpha 128/255, about half.
// Only the alpha tells the two apart, so Written can reject a row that was merely hinted.
const Color kInk = Color::Black();
const Color kHintInk = Color::Black().WithAlpha(128.f / 255.f);

// A level screen with only the answer grid on it.
class GridTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The canvas is positioned by its middle, hence half the canvas size. The manager is marked as
    // a level rather than the main menu before the view is built onto it.
    engine->scenes().Register("GridOnly", [](engine::Scene& scene) {
      engine::GameObject& canvas = scene.CreateObject("Canvas");
      canvas.localPosition = {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
      canvas.size = {engine::kCanvasWidth, engine::kCanvasHeight};
      auto& controller = scene.CreateObject("GameManager").AddComponent<GameManager>();
      controller.mainMenu = false;
      AnswerGridView::Build(controller, canvas);
    });
    engine->scenes().LoadScene("GridOnly");
    Frames(1);
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a grid
    // that was never built.
    ASSERT_EQ(engine->scenes().active()->name(), "GridOnly");
  }

  // Reads Core on each call instead of keeping a reference, because a test may load the scene
  // again, which creates another GameManager.
  GameManager& Level() { return *GameManager::Core; }

  // What the level start-up leaves behind, then the build.
  void Build(std::vector<std::string> words, std::string letters = "سلامتی", int stars = 0) {
    Level().inPlay.levelRecord.words = std::move(words);
    Level().inPlay.levelRecord.mainWordText = std::move(letters);
    Level().inPlay.levelRecord.starsNumber = stars;
    // One flag per word, all false. assign also drops the flags of an earlier Build in the same
    // test, and it has to come before the rows are generated, since rows found earlier set their
    // flags by index.
    Level().inPlay.wordCompleted.assign(Level().inPlay.levelRecord.words.size(), false);
    Level().answerGrid.GenerateWordsInRows();
    Frames(1);
  }

  // Both lookups use at(), so a wrong row or index throws and fails the test instead of reading
  // past the end.
  WordWriteText& Cell(int row, int index) { return *Level().answerGrid.allWordLines.at(row)->totalWords.at(index); }
  GridLayout& Panel() { return *Level().answerGrid.mainAnswerPanel->GetComponent<GridLayout>(); }

  // A row counts as written only when each cell shows its own letter in opaque ink and the row's
  // own flag is set. A row whose letters are all visible but half transparent does not pass.
  static bool Written(const WordLineScript& row) {
    for (const WordWriteText* cell : row.totalWords)
      if (cell->mainText->text() != cell->mainWord || cell->mainText->style.color != kInk) return false;
    return row.displayWordsCompleted;
  }
  // This is not the opposite of Written: a row with one hinted letter is neither blank nor
  // written, so tests that expect an untouched row ask for this one.
  static bool Blank(const WordLineScript& row) {
    for (const WordWriteText* cell : row.totalWords)
      if (!cell->mainText->text().empty()) return false;
    return !row.displayWordsCompleted;
  }
};

// One rule of the layout table: the line count and the longest word's length go in, and the other
// fields are what SetupRows must leave on the panel, in rowLetterSize and in the log.
struct LayoutCase {
  int lines, letters;
  float cellWidth, cellHeight, spacingX;
  GridLayout::Constraint constraint;
  int count;  // fixed columns or rows; unused when flexible
  float letter;
  // The number expected in the "scaleRow: " log line. It can be zero or negative, as in the cases
  // with 12 letters in 4 lines (0) and 5 letters in 13 lines (-30).
  int scale;
};

constexpr auto kFlexible = GridLayout::Constraint::Flexible;
constexpr auto kColumns = GridLayout::Constraint::FixedColumnCount;
constexpr auto kRows = GridLayout::Constraint::FixedRowCount;
// What the panel held before; a rule that does not set a value leaves it.
constexpr float kOldWidth = 333, kOldSpacing = 7;

// The cases sit close to the limits where the rule changes. With 5 letters, 12 lines give two
// fixed columns while 13 lines fall back to the flexible layout; with 24 lines, 6 letters give 11
// fixed rows while 8 letters give two columns.
TEST_F(GridTest, LayoutFollowsTheRuleTable) {
  const LayoutCase cases[] = {
      {3, 5, 500, 70, kOldSpacing, kFlexible, 0, 60, 60},
      {1, 3, 500, 70, kOldSpacing, kFlexible, 0, 60, 60},
      {4, 8, 500, 50, kOldSpacing, kFlexible, 0, 40, 40},
      {4, 12, 500, 30, kOldSpacing, kFlexible, 0, 20, 0},
      {5, 3, 220, 50, -30, kColumns, 2, 40, 40},
      {5, 4, 220, 45, -15, kColumns, 2, 35, 35},
      {12, 5, 220, 45, -15, kColumns, 2, 35, 35},
      {13, 5, kOldWidth, 30, kOldSpacing, kFlexible, 0, 20, -30},
      {8, 6, 220, 35, -15, kColumns, 1, 25, 25},
      {16, 7, 220, 35, -15, kColumns, 2, 25, 25},
      {17, 6, 220, 30, -15, kColumns, 2, 20, 20},
      {20, 8, 200, 30, 0, kColumns, 2, 20, 30},
      {24, 6, 130, 25, 0, kRows, 11, 20, 25},
      {24, 8, 130, 24, 25, kColumns, 2, 18, 24},
      {22, 7, 200, 27, 0, kRows, 11, 20, 27},
      {30, 6, 130, 25, 0, kRows, 11, 20, 25},
      {34, 6, 130, 24, 0, kColumns, 3, 18, 24},
      {36, 9, 130, 22, 0, kColumns, 3, 15, 22},
      {10, 9, 200, 30, 0, kColumns, 2, 20, 30},
      {8, 12, kOldWidth, 30, kOldSpacing, kFlexible, 0, 20, -5},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE("L=" + std::to_string(c.lines) + " W=" + std::to_string(c.letters));
    GridLayout& panel = Panel();
    // Each case starts from the same old values, so a value left alone shows up as 333 or 7. The
    // old height is 1, which no case expects, so the height must be set every time.
    panel.cellSize = {kOldWidth, 1};
    panel.spacing = {kOldSpacing, kOldSpacing};
    panel.constraint = kFlexible;
    panel.startAxis = GridLayout::Axis::Horizontal;
    const std::string scaleLine = "scaleRow: " + std::to_string(c.scale);
    // The log keeps growing through the loop and several cases share a scale, such as 60 in the
    // first two, so the check is for one line more than before and not for a total.
    const int scaleLines = LogCount(scaleLine);

    Level().answerGrid.SetupRows(c.lines, c.letters);

    EXPECT_EQ(panel.cellSize, (engine::Vec2{c.cellWidth, c.cellHeight}));
    EXPECT_EQ(panel.spacing.x, c.spacingX);
    EXPECT_EQ(panel.constraint, c.constraint);
    // The count, the vertical spacing and the alignment are checked only with fixed columns or
    // rows. The old vertical spacing was 7, so a 0 here proves that the rule wrote it.
    if (c.constraint != kFlexible) {
      EXPECT_EQ(panel.constraintCount, c.count);
      EXPECT_EQ(panel.spacing.y, 0);
      EXPECT_EQ(panel.childAlignment, GridLayout::Alignment::MiddleCenter);
    }
    // Of the flexible cases, those with at most four lines must also fill vertically. For the two
    // longer flexible ones, 13 lines of 5 letters and 8 lines of 12, the axis is left unchecked.
    if (c.lines <= 4 || c.constraint != kFlexible) {
      EXPECT_EQ(panel.startAxis, GridLayout::Axis::Vertical);
    }
    EXPECT_EQ(Level().answerGrid.rowLetterSize, (engine::Vec2{c.letter, c.letter}));
    EXPECT_EQ(LogCount(scaleLine), scaleLines + 1);
  }
}

TEST_F(GridTest, BuildsNamedRowsOfLettersReadFromTheRight) {
  Build({"سال", "سلام", "لامپ", "ماس"});
  ASSERT_EQ(Level().answerGrid.allWordLines.size(), 4u);
  const std::vector<std::string> rowNames = {"RowLine_01", "RowLine_02", "RowLine_03", "RowLine_04"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Level().answerGrid.mainAnswerPanel->GetChild(i)->name(), rowNames[i]);
    EXPECT_EQ(Level().answerGrid.allWordLines[i]->mainWord, Level().inPlay.levelRecord.words[i]);
    EXPECT_EQ(Level().answerGrid.allWordLines[i]->coinsStarsNumber, 0);
  }
  const WordLineScript& second = *Level().answerGrid.allWordLines[1];
  // Four cells, although the word takes eight bytes in UTF-8: the row has to be split by letter
  // and not by byte.
  ASSERT_EQ(second.totalWords.size(), 4u);
  const std::vector<std::string> letters = {"س", "ل", "ا", "م"};
  for (int j = 0; j < 4; ++j) {
    EXPECT_EQ(second.totalWords[j]->gameObject().name(), "WordCard_" + std::to_string(j + 1));
    EXPECT_EQ(second.totalWords[j]->mainWord, letters[j]);
    EXPECT_TRUE(second.totalWords[j]->mainText->text().empty());
  }
  // The word lengths are 3, 4, 4 and 3, so there are 14 letters in all, the longest word has 4 and
  // the shortest 3.
  EXPECT_EQ(Level().answerGrid.allWordsNumber, 14);
  EXPECT_EQ(Level().answerGrid.maxLenNumber, 4);
  EXPECT_EQ(Level().answerGrid.minLenNumber, 3);
  EXPECT_TRUE(Level().answerGrid.mainAnswerPanel->activeSelf());
  EXPECT_EQ(Level().answerGrid.allWordLines[1]->gameObject().GetComponent<GridLayout>()->cellSize,
            (engine::Vec2{60, 60}));

  // Letter 0 is the rightmost cell, so x falls as the index rises. Screen y grows downwards, so a
  // smaller y means that the first row stands above the second.
  const auto x = [&](int j) { return second.totalWords[j]->gameObject().WorldPosition().x; };
  EXPECT_GT(x(0), x(1));
  EXPECT_GT(x(2), x(3));
  const auto y = [&](int i) { return Level().answerGrid.allWordLines[i]->gameObject().WorldPosition().y; };
  EXPECT_LT(y(0), y(1));
  EXPECT_LT(y(2), y(3));
}

TEST_F(GridTest, TheOtherModesEnglishWordsReadFromTheLeft) {
  // The flag changes before the scene is loaded again, so that both the view and its rows are
  // built under the new setting; the scene from SetUp was built before it.
  GameCenter::other_language = false;
  engine->scenes().LoadScene("GridOnly");
  Frames(1);
  Build({"ate", "eat", "tea"}, "tea");
  const WordLineScript& first = *Level().answerGrid.allWordLines[0];
  ASSERT_EQ(first.totalWords.size(), 3u);
  EXPECT_EQ(first.totalWords[0]->mainWord, "a");
  const auto x = [&](int j) { return first.totalWords[j]->gameObject().WorldPosition().x; };
  EXPECT_LT(x(0), x(1));
  EXPECT_LT(x(1), x(2));
}

// An empty word list must leave no row object behind and must be reported in the log exactly once.
TEST_F(GridTest, ALevelWithoutWordsBuildsNothing) {
  Build({});
  EXPECT_TRUE(Level().answerGrid.allWordLines.empty());
  EXPECT_EQ(Level().answerGrid.mainAnswerPanel->childCount(), 0u);
  EXPECT_EQ(LogCount("has no answer words"), 1);
}

struct CoinCase {
  const char* name;
  int stars;
  int paidLevel;  // saved "fcx"; 0: none saved
  bool replay;
  // Cards that show a star, kept apart from the row's coin number below because the two can
  // differ: on a replay no card shows a star, yet the row still carries 7.
  int coinCards;
  int coins;
};

// The last word has seven letters, hence 7 coins. The running level is 12, so a saved "fcx" of 12
// means the coins were already paid and gives 0, while a saved 11 belongs to another level and
// still gives 7.
TEST_F(GridTest, TheLastRowOfACoinLevelPaysItsLengthOncePerRunningLevel) {
  const CoinCase cases[] = {
      {"fresh coin level", 1, 0, false, 7, 7},
      {"coins already paid here", 1, 12, false, 0, 0},
      {"paid on another level", 1, 11, false, 7, 7},
      {"replay", 1, 0, true, 0, 7},
      {"no coins", 0, 0, false, 0, 0},
  };
  for (const CoinCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The old panel is destroyed and a frame runs before the next view is built on the same
    // canvas, so that a case looks at its own rows.
    Level().answerGrid.mainAnswerPanel->Destroy();
    Frames(1);
    AnswerGridView::Build(Level(), *engine->scenes().active()->Find("Canvas"));
    // The store outlives a case, so the key is removed first. A paidLevel of 0 then means that
    // there is no key at all, not a saved zero.
    store.DeleteKey("fcx");
    if (c.paidLevel) GameCenter::SaveGame("fcx", c.paidLevel);
    Level().inPlay.fakeLevel = 12;
    Level().inPlay.previousLevels = c.replay;
    Build({"سلام", "تابستان"}, "سلامتابستان", c.stars);

    const WordLineScript& last = *Level().answerGrid.allWordLines.back();
    EXPECT_EQ(last.coinsStarsNumber, c.coins);
    int coinCards = 0;
    for (const WordWriteText* cell : last.totalWords) {
      // Three signs of a coin card must agree on each cell: the star shape, the changeBackg flag
      // and the visible star. A cell with only some of them fails here, even if the total comes
      // out right.
      const bool coinCard = cell->gameObject().GetComponent<engine::Image>()->shape == Level().answerGrid.starCard;
      EXPECT_EQ(cell->changeBackg, coinCard);
      EXPECT_EQ(cell->coinsStar->activeSelf(), coinCard);
      coinCards += coinCard;
    }
    EXPECT_EQ(coinCards, c.coinCards);
    for (const WordWriteText* cell : Level().answerGrid.allWordLines.front()->totalWords)
      EXPECT_FALSE(cell->changeBackg);
    EXPECT_EQ(Level().answerGrid.allWordLines.front()->coinsStarsNumber, 0);
  }
}

struct RestoreCase {
  const char* name;
  // The level the saved record belongs to. The cases run level 5, so any other number makes the
  // record stale.
  int savedFor;  // "fnwp"
  const char* record;
  std::vector<bool> written;
  // What normalWordAdd must hold afterwards: the record's indexes in their saved order, including
  // those that match no row.
  std::vector<int> found;
};

// With {"hw":[2,0]} saved for level 5, rows 2 and 0 are written, the counter reads 2 and the list
// is {2, 0}. With [1,3,-1] only row 1 exists among three rows, so the counter reads 1 while the
// list still holds all three numbers.
TEST_F(GridTest, RowsFoundEarlierInTheLevelAreWrittenAtOnce) {
  const RestoreCase cases[] = {
      {"two rows found", 5, R"({"hw":[2,0]})", {true, false, true}, {2, 0}},
      {"record of another level", 4, R"({"hw":[2,0]})", {false, false, false}, {}},
      {"indexes outside the level", 5, R"({"hw":[1,3,-1]})", {false, true, false}, {1, 3, -1}},
      {"not a record", 5, R"(["hw"])", {false, false, false}, {}},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    Level().answerGrid.mainAnswerPanel->Destroy();
    // The counter and the list live on the manager's grid, which all four cases share, so they are
    // emptied by hand; otherwise the counts checked below would include the previous case.
    Level().answerGrid.wordCounterCompleted = 0;
    Level().answerGrid.normalWordAdd.clear();
    Frames(1);
    AnswerGridView::Build(Level(), *engine->scenes().active()->Find("Canvas"));
    // "fnwp" names the level the record was saved for, and the record's own key ends in the number
    // of the running level, 5.
    GameCenter::SaveGame("fnwp", c.savedFor);
    GameCenter::SaveGame("fnw5", c.record);
    Level().inPlay.fakeLevel = 5;
    Build({"سال", "سلام", "لام"});

    int written = 0;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Written(*Level().answerGrid.allWordLines[i]), c.written[i]) << "row " << i;
      EXPECT_EQ(Level().inPlay.wordCompleted[i], c.written[i]) << "row " << i;
      // Not being written is too weak a check, because a row with a few letters showing would pass
      // it. A row that is not restored must show nothing.
      if (!c.written[i]) {
        EXPECT_TRUE(Blank(*Level().answerGrid.allWordLines[i])) << "row " << i;
      }
      written += c.written[i];
    }
    EXPECT_EQ(Level().answerGrid.wordCounterCompleted, written);
    EXPECT_EQ(Level().answerGrid.normalWordAdd, c.found);
    // A record kept for another level is dropped from the store and not just skipped, so it cannot
    // be picked up later.
    if (c.savedFor != 5) {
      EXPECT_FALSE(store.HasKey("fnw5"));
    }
  }
  // Only the third case has indexes outside the rows, so over the whole test each of the two is
  // logged once.
  EXPECT_EQ(LogCount("+++ Word is not found: 3"), 1);
  EXPECT_EQ(LogCount("+++ Word is not found: -1"), 1);
}

TEST_F(GridTest, FoundLettersAreBlackAndHintedOnesHalfTransparent) {
  Level().inPlay.fakeLevel = 3;
  Build({"سال", "سلام"}, "سلام", 1);
  // With one star the last row carries coins, so this cell, the third letter of the second word,
  // starts with a star card. The gift mark is switched on by hand to show that a hint takes both
  // marks away.
  WordWriteText& coinCell = Cell(1, 2);
  ASSERT_TRUE(coinCell.changeBackg);
  coinCell.wordGift->SetActive(true);
  coinCell.SetDisplayWord();
  EXPECT_TRUE(coinCell.displayWord);
  EXPECT_EQ(coinCell.mainText->text(), "ا");
  EXPECT_EQ(coinCell.mainText->style.color, kHintInk);
  EXPECT_FALSE(coinCell.coinsStar->activeSelf());
  EXPECT_FALSE(coinCell.wordGift->activeSelf());
  // Once its letter shows, the cell goes back to the plain card, so a revealed letter no longer
  // promises a coin.
  EXPECT_EQ(coinCell.gameObject().GetComponent<engine::Image>()->shape, Level().answerGrid.normalCard);

  WordWriteText& plain = Cell(0, 0);
  plain.wordGift->SetActive(true);
  plain.SetWrite();
  // displayWord tells that a hint revealed the letter; writing a found letter leaves it false.
  EXPECT_FALSE(plain.displayWord);
  EXPECT_EQ(plain.mainText->text(), "س");
  EXPECT_EQ(plain.mainText->style.color, kInk);
  EXPECT_FALSE(plain.wordGift->activeSelf());
  // No frame runs between SetWrite and these checks, so the animation and the particles must start
  // inside the call itself.
  EXPECT_EQ(plain.wordAnimation->currentState(), "ShockWord");
  EXPECT_TRUE(plain.particle->aliveCount() > 0);

  Cell(1, 0).SetWrite();
  EXPECT_FALSE(Cell(1, 0).coinsStar->activeSelf());
  EXPECT_EQ(Cell(1, 0).gameObject().GetComponent<engine::Image>()->shape, Level().answerGrid.normalCard);
}

TEST_F(GridTest, AGiftMarkWaitsForAVideoAndStaysOffAShownLetter) {
  Build({"سلام"});
  bool videoReady = false;
  // The callback reads the local videoReady by reference, so the test can make the video ready
  // halfway through. It therefore has to be cleared before the test returns.
  GameCenter::rewardedVideoReady = [&] { return videoReady; };
  GameCenter::unlockedFeature = [] { return true; };
  GameCenter::CurrentLevel = 5;
  WordWriteText& cell = Cell(0, 1);
  // The coroutine marks the cell as offered straight away, then waits. Only the visible mark
  // depends on the video, and it appears within one frame of the video being ready.
  cell.StartCoroutine(cell.ShowWordGift(true));
  Frames(2);
  EXPECT_TRUE(cell.gift) << "offered at once, so that no second draw offers it while it waits";
  EXPECT_FALSE(cell.wordGift->activeSelf());
  videoReady = true;
  Frames(1);
  EXPECT_TRUE(cell.gift);
  EXPECT_TRUE(cell.wordGift->activeSelf());

  cell.SetDisplayWord();
  EXPECT_FALSE(cell.wordGift->activeSelf());
  // The video is still ready here, so it is the shown letter alone that keeps the mark away.
  cell.StartCoroutine(cell.ShowWordGift(true));
  EXPECT_FALSE(cell.wordGift->activeSelf());
  // These are static members that outlast the test, so the hooks are emptied and the level goes
  // back to 1.
  GameCenter::rewardedVideoReady = {};
  GameCenter::unlockedFeature = {};
  GameCenter::CurrentLevel = 1;
}

TEST_F(GridTest, HintsRevealFromTheFirstLetterAndTheLastRevealWritesTheRow) {
  Build({"سلام", "سال"});
  WordLineScript& row = *Level().answerGrid.allWordLines[0];
  // Each call reveals the next hidden letter from the start: after j = 1, letters 0 and 1 show and
  // 2 and 3 do not. The first three stay in hint ink and leave the row unfinished; the fourth
  // turns the whole row black, and a fifth finds nothing to reveal and returns false.
  for (int j = 0; j < 3; ++j) {
    ASSERT_TRUE(row.SetDisplayConnectWord());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(row.totalWords[k]->displayWord, k <= j) << j << " " << k;
    EXPECT_EQ(row.totalWords[j]->mainText->style.color, kHintInk);
    EXPECT_FALSE(row.displayWordsCompleted);
  }
  EXPECT_TRUE(row.SetDisplayConnectWord());
  EXPECT_TRUE(Written(row));
  EXPECT_FALSE(row.SetDisplayConnectWord());

  // A gift letter took the last card first: the row is written once the rest is revealed.
  WordLineScript& other = *Level().answerGrid.allWordLines[1];
  // Index 2 is the last of three letters. Asking for it again, for 3 (one past the end) or for -1
  // returns false and must change nothing.
  EXPECT_TRUE(other.SetDisplayAWord(2));
  EXPECT_FALSE(other.SetDisplayAWord(2));
  EXPECT_FALSE(other.SetDisplayAWord(3));
  EXPECT_FALSE(other.SetDisplayAWord(-1));
  // This reveals letter 0 and the next call letter 1, which completes the row. Completion thus
  // depends on all letters showing, not on reaching the last index.
  EXPECT_TRUE(other.SetDisplayConnectWord());
  EXPECT_FALSE(other.displayWordsCompleted);
  EXPECT_TRUE(other.SetDisplayConnectWord());
  EXPECT_TRUE(Written(other));
  EXPECT_FALSE(other.SetDisplayAWord(0)) << "a written row keeps its letters black";
  EXPECT_EQ(other.totalWords[0]->mainText->style.color, kInk);
}

// Dark ink inside a card's box on the drawn screen.
int InkPixels(engine::HeadlessBackend& backend, const engine::GameObject& card) {
  const engine::Bitmap* screen = backend.Screen();
  // Without a screen the result is -1, which fails both the "more than 20" and the "exactly 0"
  // check, so a missing picture cannot pass for an empty card.
  if (!screen) return -1;
  // The middle of the card: its rounded corners show what lies behind.
  const engine::Rect r = card.WorldRect();
  // Counts over the middle half in both directions: a card 60 wide starting at x = 100 is read
  // from 115 up to 144.
  int ink = 0;
  for (int y = static_cast<int>(r.y + r.h / 4); y < static_cast<int>(r.y + r.h * 3 / 4); ++y)
    for (int x = static_cast<int>(r.x + r.w / 4); x < static_cast<int>(r.x + r.w * 3 / 4); ++x) {
      // Pixels lie row after row, with red, green and blue in the low three bytes; the top byte is
      // ignored. A pixel is ink when the three add up to less than 150, so 49 each (147) counts
      // and 50 each (150) does not.
      const std::uint32_t p = screen->Pixels()[y * screen->width() + x];
      const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
      ink += red + green + blue < 150;
    }
  return ink;
}

TEST_F(GridTest, AWrittenRowDrawsItsLettersOnTheCards) {
  Build({"سال", "سلام", "لام"});
  // Only the middle row is written. The first row is the control: its cards must have no dark
  // pixel at all, which shows that the ink found in the written row comes from the letters and not
  // from the card.
  Level().answerGrid.allWordLines[1]->WriteLine();
  Frames(30);
  for (const WordWriteText* cell : Level().answerGrid.allWordLines[1]->totalWords)
    EXPECT_GT(InkPixels(backend, cell->gameObject()), 20) << cell->mainWord;
  for (const WordWriteText* cell : Level().answerGrid.allWordLines[0]->totalWords)
    EXPECT_EQ(InkPixels(backend, cell->gameObject()), 0) << cell->mainWord;
}

}  // namespace
