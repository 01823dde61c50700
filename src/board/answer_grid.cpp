/*
 * Builds the rows of letter cards for a level's answer words and restores the rows found earlier.
 * GenerateWordsInRows drives the work: it marks the found rows, lets SetupRows choose the sizes,
 * then creates a row per word and a card per letter. Rows marked in the level's wordCompleted list
 * are written out at once. The two hooks run last because they work on the finished grid. Found
 * rows are saved per level as indices into the word list, so the order of the words must stay the
 * same between visits.
 */
#include "board/answer_grid.h"

#include <algorithm>
#include <limits>
#include <string>

#include <spdlog/spdlog.h>

#include "board/level_in_play.h"
#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/content_json.h"
#include "core/game_center.h"
#include "platform/engine/game_object.h"
#include "platform/engine/grid_layout.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/templates.h"
#include "platform/engine/utf8.h"

using engine::GridLayout;

namespace {

// Answer count and circle size ranges that call for a tighter grid. A later match overrides an
// earlier one; a square size also fixes the letter cards.
struct RowRule {
  // All four limits are inclusive, and both the line count and the circle size must fit for a rule
  // to apply.
  int minLines, maxLines, minWord, maxWord;
  int scale;
  float spacingX;
  float cellWidth;
  GridLayout::Constraint constraint;
  // Counts columns or rows, depending on the constraint.
  int count;
  // Side of a letter card; 0 leaves the side to be derived from the scale.
  int square;
};

constexpr int kAny = std::numeric_limits<int>::max();
constexpr auto kColumns = GridLayout::Constraint::FixedColumnCount;
constexpr auto kRows = GridLayout::Constraint::FixedRowCount;

constexpr RowRule kRowRules[] = {
    {5, 10, 3, 4, 40, -30, 220, kColumns, 2, 0},
    {5, 12, 4, 5, 35, -15, 220, kColumns, 2, 0},
    {5, 16, 6, 7, 25, -15, 220, kColumns, 2, 0},
    {7, 8, 6, 10, 25, -15, 220, kColumns, 1, 0},
    {18, 27, 6, 6, 20, 0, 130, kColumns, 3, 0},
    {17, 20, 6, 9, 20, -15, 220, kColumns, 2, 0},
    {21, 27, 6, 6, 20, 0, 130, kColumns, 3, 0},
    {23, 24, 6, 9, 24, 25, 130, kColumns, 2, 18},
    {25, 36, 6, 9, 24, 0, 130, kColumns, 3, 18},
    {23, 33, 6, 6, 25, 0, 130, kRows, 11, 20},
    {22, 22, 7, kAny, 27, 0, 200, kRows, 11, 20},
    {25, kAny, 7, kAny, 22, 0, 130, kColumns, 3, 15},
    {13, 20, 8, kAny, 30, 0, 200, kColumns, 2, 20},
    {10, 12, 8, kAny, 30, 0, 200, kColumns, 2, 20},
};

// Splits by code point rather than by byte, so a letter of several UTF-8 bytes still gets one
// card.
std::vector<std::string> Letters(const std::string& word) {
  std::vector<std::string> letters;
  for (char32_t c : engine::utf8::Decode(word)) letters.push_back(engine::utf8::Encode(c));
  return letters;
}

}  // namespace

AnswerGrid::AnswerGrid(LevelInPlay& inPlay) : inPlay_(inPlay) {}

void AnswerGrid::GenerateWordsInRows() {
  // Starts above the expected word lengths, so that the first row's length replaces it.
  minLenNumber = 100;
  // The challenge neither shows nor touches the ordinary level's found rows.
  if (!GameCenter::challengeTimer) DisplayNormalFindingWords();
  const std::vector<std::string>& words = inPlay_.levelRecord.words;
  const int lines = static_cast<int>(words.size());
  allWordsNumber = 0;
  // Emptied before the early returns, so a failed build leaves no pointers to the rows of an
  // earlier grid.
  allWordLines.clear();
  if (!mainAnswerPanel || !engine::Templates::Has(mainRowLine) || !engine::Templates::Has(mainWordRows)) {
    spdlog::error("[Answer Grid] no answer panel or no row and card templates on this screen");
    return;
  }
  mainAnswerPanel->SetActive(true);
  // Must run before the rows are made, since each row copies the rowLetterSize chosen here.
  SetupRows(lines, static_cast<int>(engine::utf8::Length(inPlay_.levelRecord.mainWordText)));
  if (words.empty()) {
    spdlog::error("[Answer Grid] level {} has no answer words", inPlay_.fakeLevel);
    return;
  }

  const int paidLevel = GameCenter::LoadGame("fcx", -1);
  spdlog::info("fakeLevel: {} , fcx: {}", inPlay_.fakeLevel, paidLevel);
  // 99 stands for no limit of its own, because the length of the last word caps it below. A
  // five-letter last word thus offers 5 coins, while a level already recorded as paid, or the
  // challenge, offers none.
  const int offered = inPlay_.levelRecord.starsNumber >= 1 ? 99 : 0;
  int coins = (paidLevel == inPlay_.fakeLevel && paidLevel >= 1) || GameCenter::challengeTimer ? 0 : offered;
  const int endLen = static_cast<int>(engine::utf8::Length(words.back()));
  spdlog::info("endLen: {}", endLen);
  coins = std::min(coins, endLen);

  allWordLines.resize(lines);
  for (int i = 0; i < lines; ++i) {
    engine::GameObject& row = *engine::Templates::Instantiate(mainRowLine, *mainAnswerPanel);
    row.SetActive(true);
    row.SetName("RowLine_0" + std::to_string(i + 1));
    row.localScale = {1, 1};
    row.localPosition = {};
    if (auto* layout = row.GetComponent<GridLayout>()) layout->cellSize = rowLetterSize;
    // Only the last row carries coins, and a replayed level shows none.
    const bool coinRow = i == lines - 1 && coins > 0 && !inPlay_.previousLevels;

    const std::vector<std::string> letters = Letters(words[i]);
    std::vector<WordWriteText*> cells;
    for (int j = 0; j < static_cast<int>(letters.size()); ++j) {
      ++allWordsNumber;
      engine::GameObject& card = *engine::Templates::Instantiate(mainWordRows, row);
      card.SetActive(true);
      // The card template must carry a WordWriteText, as the row template must carry a
      // WordLineScript; both are used without a check.
      auto* cell = card.GetComponent<WordWriteText>();
      cell->grid = this;
      if (cell->mainText) cell->mainText->SetText("");
      cell->mainWord = letters[j];
      card.SetName(mainWordRows + "_" + std::to_string(j + 1));
      card.localScale = {1, 1};
      card.localPosition = {};
      if (coinRow) {
        if (auto* picture = card.GetComponent<engine::Image>()) picture->shape = starCard;
        cell->changeBackg = true;
        if (cell->coinsStar) cell->coinsStar->SetActive(j < coins);
      }
      cells.push_back(cell);
    }
    maxLenNumber = std::max(maxLenNumber, static_cast<int>(letters.size()));
    minLenNumber = std::min(minLenNumber, static_cast<int>(letters.size()));

    auto* line = row.GetComponent<WordLineScript>();
    // A replay keeps the count; the word check refuses to pay it there.
    if (i == lines - 1) line->coinsStarsNumber = coins;
    line->mainWord = words[i];
    line->totalWords = std::move(cells);
    allWordLines[i] = line;
    // Rows found on an earlier visit are shown at once and counted, so the completed count starts
    // from them.
    if (inPlay_.wordCompleted[i]) {
      line->WriteLine();
      ++wordCounterCompleted;
    }
  }
  if (GameCenter::challengeTimer && setupChallengeGrid) setupChallengeGrid();
  if (displayGuessWords) displayGuessWords();
}

void AnswerGrid::SetupRows(int maxLines, int maxWord) {
  spdlog::info("maxLines: {} , maxWord: {}", maxLines, maxWord);
  auto* panel = mainAnswerPanel ? mainAnswerPanel->GetComponent<GridLayout>() : nullptr;
  if (!panel) {
    spdlog::error("[Answer Grid] the answer panel has no grid layout");
    return;
  }
  int scale = 0;
  if (maxLines <= 4) {
    // Seven letters give 120 - 70 = 50, and ten give 20. No rule in the table covers fewer than
    // five lines, so these settings stand for small levels.
    scale = maxWord < 7 ? 60 : 120 - 10 * maxWord;
    panel->cellSize.x = 500;
    panel->startAxis = GridLayout::Axis::Vertical;
    panel->constraint = GridLayout::Constraint::Flexible;
  } else {
    // Five lines with eight letters match no rule and give 115 - 80 = 35: cards of 35 in cells 45
    // high.
    scale = maxWord < 7 ? 100 - 10 * maxLines : 115 - 10 * maxWord;
  }
  int square = 0;
  // There is no break, so the last match wins. With 24 lines and 6 letters four rules match, and
  // the final one leaves a scale of 25, 11 fixed rows and cards of 20.
  for (const RowRule& rule : kRowRules) {
    if (maxLines < rule.minLines || maxLines > rule.maxLines || maxWord < rule.minWord || maxWord > rule.maxWord)
      continue;
    scale = rule.scale;
    panel->spacing = {rule.spacingX, 0};
    panel->cellSize.x = rule.cellWidth;
    panel->startAxis = GridLayout::Axis::Vertical;
    panel->childAlignment = GridLayout::Alignment::MiddleCenter;
    panel->constraint = rule.constraint;
    panel->constraintCount = rule.count;
    if (rule.square > 0) square = rule.square;
  }
  if (square > 0) {
    panel->cellSize.y = static_cast<float>(scale);
    rowLetterSize = {static_cast<float>(square), static_cast<float>(square)};
  } else {
    // The formula can fall below zero: 13 lines with 5 letters give 100 - 130 = -30, which the
    // floor turns into cards of 20 in cells 30 high.
    const float side = static_cast<float>(std::max(20, scale));
    panel->cellSize.y = side + 10;
    rowLetterSize = {side, side};
  }
  spdlog::info("scaleRow: {}", scale);
}

std::string AnswerGrid::FoundRowsKey(int runningLevel) { return "fnw" + std::to_string(runningLevel); }

void AnswerGrid::LoadNormalWordsFinding() {
  const std::string key = FoundRowsKey(inPlay_.fakeLevel);
  // "fnwp" names the level the saved rows belong to. If it is not this one, the record is deleted
  // first, and the read below falls back to an empty object.
  if (GameCenter::LoadGame("fnwp", 0) != inPlay_.fakeLevel) GameCenter::DeleteKey(key);
  if (auto record = ContentJson::FromJson<HiddenWord>(GameCenter::LoadGame(key, "{}"))) normalWordAdd = record->hw;
}

void AnswerGrid::DisplayNormalFindingWords() {
  LoadNormalWordsFinding();
  const int lines = static_cast<int>(inPlay_.levelRecord.words.size());
  // One flag per row even when the start-up left the list short.
  inPlay_.wordCompleted.resize(lines);
  // An index outside the current word list is logged and skipped, since it would write past the
  // flags.
  for (int index : normalWordAdd) {
    if (index < 0 || index >= lines) {
      spdlog::info("+++ Word is not found: {}", index);
      continue;
    }
    inPlay_.wordCompleted[index] = true;
  }
}
