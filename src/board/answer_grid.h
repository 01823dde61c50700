#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/shape_painter.h"

namespace engine {
class GameObject;
}
class WordLineScript;
struct LevelInPlay;

// The answer grid of the level in play: a row per answer word (board/word_line_script.h), a card per
// letter (board/word_write_text.h), and the rows found on an earlier visit of the level. The view
// app/level/answer_grid_view.cpp fills its panel and templates. It reads the level in play; what
// belongs to others the screen hands in as hooks.
class AnswerGrid {
 public:
  explicit AnswerGrid(LevelInPlay& inPlay);

  std::vector<WordLineScript*> allWordLines;
  int allWordsNumber = 0;
  int maxLenNumber = 0;
  int minLenNumber = 0;
  int wordCounterCompleted = 0;
  // Rows found in this level, in the order found.
  std::vector<int> normalWordAdd;
  engine::GameObject* mainAnswerPanel = nullptr;
  // Object templates (engine::Templates) of a row and of a letter card; the level screen registers them.
  std::string mainRowLine;
  std::string mainWordRows;
  // Letter card size of the rows made from mainRowLine, chosen by SetupRows.
  engine::Vec2 rowLetterSize{60, 60};
  engine::ShapeStyle normalCard;
  engine::ShapeStyle starCard;

  // The daily challenge's rules over the grid just built (rows hidden until found, the half's
  // lengths and points); set by the challenge play.
  std::function<void()> setupChallengeGrid;
  // The builder's last step: the hints give every cell its place and show this level's hint letters
  // again.
  std::function<void()> displayGuessWords;
  // A gift mark's touch on the card at (row, position in the row): the gift letters offer it.
  std::function<void(int, int)> offerGiftWord;

  void GenerateWordsInRows();
  // Fits the grid to `maxLines` answer words and a circle of `maxWord` letters.
  void SetupRows(int maxLines, int maxWord);
  // The saved key of the found rows of the level at that running level.
  static std::string FoundRowsKey(int runningLevel);
  // Reads this level's found rows into normalWordAdd, dropping a record left by another visit.
  void LoadNormalWordsFinding();
  // Marks the found rows in wordCompleted.
  void DisplayNormalFindingWords();

 private:
  LevelInPlay& inPlay_;
};
