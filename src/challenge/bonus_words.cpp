/*
 * Handles the special words on the level screen: their rows, the button that counts those still
 * hidden, and the reward for finding one. SpecialWordUpdate ties these together: it pays and saves
 * first, then writes the row and recounts, and only then starts the flying points and coins. Rows
 * and words share one index.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/game_center.h"
#include "core/item_script.h"
#include "level/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/label.h"
#include "platform/engine/sound_source.h"
#include "platform/engine/templates.h"
#include "platform/engine/utf8.h"

namespace {
constexpr float kPointsSpacing = 1.f;    // world units between the flying points' starts
constexpr float kCoinsAboveButton = 3.f;  // world units

engine::GameObject* CellsOf(const ItemScript& row) { return engine::ItemAt(row.eventShow, 1); }
}  // namespace

void GameManager::RefreshSpecialWordsButton() {
  if (!specialWordsButton) return;
  // Counts the flags still false: found, hidden, hidden shows 2.
  const auto hidden = std::count(hiddenWordCompleted.begin(), hiddenWordCompleted.end(), false);
  specialWordsButton->SetText(std::to_string(hidden));
}

void GameManager::ShowSpecialWords(bool show) {
  if (!sp_panel) return;
  sp_panel->SetActive(show);
}

void GameManager::BuildSpecialRows(const std::vector<std::string>& words, const std::vector<bool>& found) {
  // Emptied before the checks, so that no pointer to an earlier row stays behind when the build
  // cannot run.
  sp_allWordLines.clear();
  if (!sp_parent || !engine::Templates::Has(sp_rowTemplate) || !engine::Templates::Has(sp_cellTemplate)) return;
  for (const auto& old : sp_parent->children()) old->Destroy();
  for (std::size_t n = 0; n < words.size(); ++n) {
    engine::GameObject& row = *engine::Templates::Instantiate(sp_rowTemplate, *sp_parent);
    row.SetName("RowLine_0" + std::to_string(n + 1));
    auto* item = row.GetComponent<ItemScript>();
    // Null is entered too, so that a row's index stays its word's index; WriteSpecialRow skips
    // such a row.
    sp_allWordLines.push_back(item);
    if (!item) continue;
    // Letters, not bytes, decide both the number of cells and the coins.
    const std::size_t length = engine::utf8::Length(words[n]);
    item->SetText("+" + std::to_string(GiftLetters::GetSpecialCoins(static_cast<int>(length))));
    if (engine::GameObject* cells = CellsOf(*item))
      for (std::size_t i = 0; i < length; ++i) engine::Templates::Instantiate(sp_cellTemplate, *cells);
    WriteSpecialRow(static_cast<int>(n), n < found.size() && found[n] ? words[n] : "");
  }
}

// An empty word leaves the row open with blank cells.
void GameManager::WriteSpecialRow(int id, const std::string& word) {
  if (id < 0 || id >= static_cast<int>(sp_allWordLines.size()) || !sp_allWordLines[id]) return;
  ItemScript& item = *sp_allWordLines[id];
  // Item 0 of the two lists is a pair: an empty word shows the open mark and hides the found one,
  // a word does the reverse.
  engine::SetActive(engine::ItemAt(item.eventShow, 0), word.empty());
  engine::SetActive(engine::ItemAt(item.eventHidden, 0), !word.empty());
  engine::GameObject* cells = CellsOf(item);
  if (!cells) return;
  const std::u32string letters = engine::utf8::Decode(word);
  std::size_t i = 0;
  for (const auto& cell : cells->children()) {
    if (auto* label = cell->GetComponent<engine::Label>())
      label->SetText(i < letters.size() ? engine::utf8::Encode(letters[i]) : "");
    ++i;
  }
}

// Pays for special word `id` and shows it as found. An id outside the level's hidden words ends
// the routine before any sound or coin. It does not ask whether the word was found before, so the
// caller must start it once per word.
engine::Routine GameManager::SpecialWordUpdate(int id) {
  if (id < 0 || id >= static_cast<int>(inPlay.levelRecord.hiddenWord.size())) co_return;
  const std::string word = inPlay.levelRecord.hiddenWord[id];
  const int n = static_cast<int>(engine::utf8::Length(word));
  // This local hides the member of the same name, hence this->coins below.
  const int coins = GiftLetters::GetSpecialCoins(n);
  soundBoard.PlaySounds(this->coins.coinsNumberText
                            ? this->coins.coinsNumberText->gameObject().GetComponent<engine::SoundSource>()
                            : nullptr,
                        wordBook.hiddenBookAudio, false);
  // The word's flag and its coins land together: a stop between them would pay it twice or never.
  GameCenter::InOneTransaction([&] {
    this->coins.CreditCoins(coins);
    if (id < static_cast<int>(challengeStore.mst.specials.size())) challengeStore.mst.specials[id] = true;
    SaveChallengeData();
    ++GameCenter::new_chtag.special;
    GameCenter::SaveChallengeTags();
  });
  // The row and the count change only after the transaction has run.
  WriteSpecialRow(id, word);
  RefreshSpecialWordsButton();
  co_await engine::NextFrame{};

  // The points start at the word bubble, or at the world's origin when there is none.
  const engine::Vec2 origin = letterCircle.WriteWordRoot ? letterCircle.WriteWordRoot->WorldPosition() : engine::Vec2{};
  std::vector<engine::Vec2> from;
  // The first point starts one spacing to the left of the bubble: three letters give the offsets
  // -1, 0 and 1, each times Coins::worldUnit.
  for (int i = 0; i < n; ++i) from.push_back(origin + engine::Vec2{(i - 1) * kPointsSpacing * Coins::worldUnit, 0});
  if (specialWordsButton) AddPointEffect(n, from, specialWordsButton->gameObject(), 0.f);
  // Without a button the coins start from the bubble's place instead.
  const engine::Vec2 button = specialWordsButton ? specialWordsButton->gameObject().WorldPosition() : origin;
  // The coins were already credited inside the transaction, before this flight starts.
  StartCoroutine(
      this->coins.CoinsFlight(coins, button + engine::Vec2{0, -kCoinsAboveButton * Coins::worldUnit}, {1, 1}, false));
}
