/*
 * Pays for a hidden word and shows the payment. The credit, the found flag and the statistics are
 * stored first, then points fly to the special words button and a flight of coins starts near it.
 * The button's number counts the entries of hiddenWordCompleted that are still false;
 * SpecialWordUpdate marks a different list, the stored specials.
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
#include "platform/engine/utf8.h"

namespace {
constexpr float kPointsSpacing = 1.f;    // world units between the flying points' starts
constexpr float kCoinsAboveButton = 3.f;  // world units
}  // namespace

void GameManager::RefreshSpecialWordsButton() {
  if (!specialWordsButton) return;
  const auto hidden = std::count(hiddenWordCompleted.begin(), hiddenWordCompleted.end(), false);
  specialWordsButton->SetText(std::to_string(hidden));
}

engine::Routine GameManager::SpecialWordUpdate(int id) {
  if (id < 0 || id >= static_cast<int>(levelRecord.hiddenWord.size())) co_return;
  const std::string word = levelRecord.hiddenWord[id];
  // Letters, not bytes: a five-letter Cyrillic word takes 10 bytes in UTF-8. This count sets both
  // the payment and the number of flying points.
  const int n = static_cast<int>(engine::utf8::Length(word));
  const int coins = GetSpecialCoins(n);
  PlaySounds(coinsNumberText ? coinsNumberText->gameObject().GetComponent<engine::SoundSource>() : nullptr,
             hiddenBookAudio, false);
  // The word's flag and its coins land together: a stop between them would pay it twice or never.
  GameCenter::InOneTransaction([&] {
    CreditCoins(coins);
    if (id < static_cast<int>(challengeStore.mst.specials.size())) challengeStore.mst.specials[id] = true;
    SaveChallengeData();
    ++GameCenter::new_chtag.special;
    SaveChallengeTags();
  });
  RefreshSpecialWordsButton();
  // Everything lasting is done before this first wait, so stopping the routine later loses only
  // the animation.
  co_await engine::NextFrame{};

  const engine::Vec2 origin = WriteWordRoot ? WriteWordRoot->WorldPosition() : engine::Vec2{};
  std::vector<engine::Vec2> from;
  // The second letter starts at the origin: four letters get offsets of -1, 0, 1 and 2 spacings.
  for (int i = 0; i < n; ++i) from.push_back(origin + engine::Vec2{(i - 1) * kPointsSpacing * worldUnit, 0});
  if (specialWordsButton) AddPointEffect(n, from, specialWordsButton->gameObject(), 0.f);
  const engine::Vec2 button = specialWordsButton ? specialWordsButton->gameObject().WorldPosition() : origin;
  StartCoroutine(CoinsFlight(coins, button + engine::Vec2{0, -kCoinsAboveButton * worldUnit}, {1, 1}, false));
}
