/*
 * Builds one row per special word and writes its letters or blanks into the cells. Both methods
 * share sp_allWordLines, whose index is the word's index, so WriteSpecialRow works only on rows of
 * the last build.
 */
#include "challenge/bonus_word_rows.h"

#include <utility>

#include "core/item_script.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/templates.h"
#include "platform/engine/utf8.h"

namespace {
engine::GameObject* CellsOf(const ItemScript& row) { return engine::ItemAt(row.eventShow, 1); }
}  // namespace

BonusWordRows::BonusWordRows(WordCoins wordCoins) : wordCoins_(std::move(wordCoins)) {}

bool BonusWordRows::CanBuild() const {
  return sp_parent && engine::Templates::Has(sp_rowTemplate) && engine::Templates::Has(sp_cellTemplate);
}

void BonusWordRows::BuildSpecialRows(const std::vector<std::string>& words, const std::vector<bool>& found) {
  // Cleared before the check, so that after a build that cannot run WriteSpecialRow finds no row
  // and does nothing.
  sp_allWordLines.clear();
  if (!CanBuild()) return;
  for (const auto& old : sp_parent->children()) old->Destroy();
  for (std::size_t n = 0; n < words.size(); ++n) {
    engine::GameObject& row = *engine::Templates::Instantiate(sp_rowTemplate, *sp_parent);
    row.SetName("RowLine_0" + std::to_string(n + 1));
    auto* item = row.GetComponent<ItemScript>();
    // A row without an ItemScript is still entered, as null, to keep the indexes in step with the
    // words.
    sp_allWordLines.push_back(item);
    if (!item) continue;
    // Counted in letters, not bytes: a Persian letter takes two bytes in UTF-8, so size() would
    // make twice the cells.
    const std::size_t length = engine::utf8::Length(words[n]);
    item->SetText("+" + std::to_string(wordCoins_(static_cast<int>(length))));
    if (engine::GameObject* cells = CellsOf(*item))
      for (std::size_t i = 0; i < length; ++i) engine::Templates::Instantiate(sp_cellTemplate, *cells);
    // A flag list shorter than the words counts as not found for the rest.
    WriteSpecialRow(static_cast<int>(n), n < found.size() && found[n] ? words[n] : "");
  }
}

void BonusWordRows::WriteSpecialRow(int id, const std::string& word) {
  if (id < 0 || id >= static_cast<int>(sp_allWordLines.size()) || !sp_allWordLines[id]) return;
  ItemScript& item = *sp_allWordLines[id];
  engine::SetActive(engine::ItemAt(item.eventShow, 0), word.empty());
  engine::SetActive(engine::ItemAt(item.eventHidden, 0), !word.empty());
  engine::GameObject* cells = CellsOf(item);
  if (!cells) return;
  const std::u32string letters = engine::utf8::Decode(word);
  std::size_t i = 0;
  for (const auto& cell : cells->children()) {
    // A child without a label still uses up its letter's place. Cells beyond the word's end are
    // blanked, so an empty word clears the row.
    if (auto* label = cell->GetComponent<engine::Label>())
      label->SetText(i < letters.size() ? engine::utf8::Encode(letters[i]) : "");
    ++i;
  }
}
