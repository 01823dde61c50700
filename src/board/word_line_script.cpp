/*
 * Opens the hidden letters of one answer row in order, by position or through a gift offer drawn
 * at random. The two reveal methods end in WriteLine once no card is hidden, and
 * displayWordsCompleted then makes them refuse further calls.
 */
#include "board/word_line_script.h"

#include <algorithm>

#include "board/word_write_text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"

void WordLineScript::WriteLine() {
  // The row goes active before its cards are written, because a card starts its gift-mark routine
  // only while it is active in the hierarchy.
  gameObject().SetActive(true);
  for (WordWriteText* cell : totalWords) cell->SetWrite();
  // SetWrite leaves each card's displayWord alone, so this flag is what tells later reveals that
  // the row is done.
  displayWordsCompleted = true;
}

bool WordLineScript::SetDisplayConnectWord() {
  // A written row already shows everything; revealing would dim its letters.
  if (displayWordsCompleted) return false;
  const auto hidden = [](const WordWriteText* cell) { return !cell->displayWord; };
  const auto next = std::find_if(totalWords.begin(), totalWords.end(), hidden);
  if (next == totalWords.end()) return false;
  gameObject().SetActive(true);
  (*next)->SetDisplayWord();
  // Gift letters may have revealed later cards already, so the last card is not the only way to
  // finish the row.
  if (std::none_of(totalWords.begin(), totalWords.end(), hidden)) WriteLine();
  return true;
}

bool WordLineScript::SetDisplayAWord(int id) {
  if (displayWordsCompleted || id < 0 || id >= static_cast<int>(totalWords.size())) return false;
  WordWriteText* cell = totalWords[id];
  if (cell->displayWord) return false;
  gameObject().SetActive(true);
  cell->SetDisplayWord();
  if (std::none_of(totalWords.begin(), totalWords.end(), [](const WordWriteText* c) { return !c->displayWord; }))
    WriteLine();
  return true;
}

int WordLineScript::SetDisplayWordGift(int) {
  gameObject().SetActive(true);
  const int count = static_cast<int>(totalWords.size());
  if (count == 0) return -1;
  const int first = totalWords.front()->displayWord ? 1 : 0;
  const int at = engine::Random::Range(first, count);
  WordWriteText* cell = totalWords[at];
  // There is no second draw: a hit on a shown or already offered card ends the call.
  if (cell->displayWord || cell->gift) return -1;
  cell->StartCoroutine(cell->ShowWordGift(true));
  return at;
}
