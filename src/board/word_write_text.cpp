/*
 * Shows a card's letter in one of two strengths, through the shared ShowLetter, and turns its gift
 * mark on and off through the routine ShowWordGift. Only a hint sets displayWord; a written word
 * is recorded by its row.
 */
#include "board/word_write_text.h"

#include "board/answer_grid.h"
#include "board/word_line_script.h"
#include "core/game_center.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/particle_burst.h"

namespace {
constexpr int kWriteSparks = 12;
constexpr float kHintAlpha = 128.f / 255.f;
}  // namespace

void WordWriteText::SetWrite() {
  ShowLetter(1);
  PlayRevealEffect();
  HideGiftMark();
}

void WordWriteText::PlayRevealEffect() {
  if (wordAnimation) wordAnimation->CrossFade("ShockWord", 0);
  if (particle) {
    particle->gameObject().SetActive(true);
    particle->Emit(kWriteSparks);
  }
}

void WordWriteText::SetDisplayWord() {
  // Asked for before displayWord is set: ShowWordGift leaves at once on a shown letter, so the
  // other order would keep the mark.
  HideGiftMark();
  displayWord = true;
  ShowLetter(kHintAlpha);
}

void WordWriteText::ShowLetter(float alpha) {
  if (mainText) {
    mainText->SetText(mainWord);
    mainText->SetColor(engine::Color::Black().WithAlpha(alpha));
  }
  // Without changeBackg only the text changes; the star and the card picture stay.
  if (!changeBackg) return;
  if (coinsStar) coinsStar->SetActive(false);
  auto* card = gameObject().GetComponent<engine::Image>();
  if (card && grid) card->shape = grid->normalCard;
}

void WordWriteText::HideGiftMark() {
  // On an inactive card no routine is started and the mark keeps its state.
  if (gameObject().activeInHierarchy()) StartCoroutine(ShowWordGift(false));
}

engine::Routine WordWriteText::ShowWordGift(bool act) {
  if (displayWord) co_return;
  if (act) {
    // Marked before the wait, so that a second draw meanwhile cannot offer this letter again.
    gift = true;
    while (!GameCenter::VideoFullAccess()) co_await engine::NextFrame{};
  }
  // Looked up after the wait, since the row may have been written meanwhile; a completed row's
  // mark is left as it is.
  const auto* row = gameObject().GetComponentInParent<WordLineScript>();
  if (wordGift && !(row && row->displayWordsCompleted)) wordGift->SetActive(act);
}

void WordWriteText::SetDisplayWordGift() {
  if (grid && grid->offerGiftWord && gameObject().activeInHierarchy()) grid->offerGiftWord(word_id.x, word_id.y);
}
