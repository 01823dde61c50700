#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
class ItemScript;

// The rows of the day's special words, each with its coins and its letters once found: in the
// menu's challenge panel or in the level screen's special-word panel, whichever view of the screen
// filled sp_parent. The challenge menu and the challenge play both build and write them. It needs
// the coins a special word of a length pays.
class BonusWordRows {
 public:
  using WordCoins = std::function<int(int length)>;

  explicit BonusWordRows(WordCoins wordCoins);

  // Rows are made from these templates (engine::Templates): a row is an ItemScript whose textUI
  // shows its coins, eventShow item 0 marks it open, item 1 holds its letter cells, and eventHidden
  // item 0 marks it found; a cell is a Label.
  engine::GameObject* sp_parent = nullptr;
  std::string sp_rowTemplate;
  std::string sp_cellTemplate;
  // One per word of the last build.
  std::vector<ItemScript*> sp_allWordLines;
  // The level screen's special-word panel, which holds sp_parent; hidden until its button is tapped.
  engine::GameObject* sp_panel = nullptr;

  // A view has given the rows their place and both templates are registered.
  bool CanBuild() const;
  // One row per word under sp_parent, a word whose flag is set written out.
  void BuildSpecialRows(const std::vector<std::string>& words, const std::vector<bool>& found);
  // An empty word leaves the row open with blank cells.
  void WriteSpecialRow(int id, const std::string& word);

 private:
  WordCoins wordCoins_;
};
