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

void GameManager::ShowSpecialWords(bool show) {
  if (!specialWordRows.sp_panel) return;
  specialWordRows.sp_panel->SetActive(show);
}

engine::Routine GameManager::SpecialWordUpdate(int id) {
  if (id < 0 || id >= static_cast<int>(inPlay.levelRecord.hiddenWord.size())) co_return;
  const std::string word = inPlay.levelRecord.hiddenWord[id];
  const int n = static_cast<int>(engine::utf8::Length(word));
  const int coins = GetSpecialCoins(n);
  soundBoard.PlaySounds(this->coins.coinsNumberText
                            ? this->coins.coinsNumberText->gameObject().GetComponent<engine::SoundSource>()
                            : nullptr,
                        hiddenBookAudio, false);
  // The word's flag and its coins land together: a stop between them would pay it twice or never.
  GameCenter::InOneTransaction([&] {
    this->coins.CreditCoins(coins);
    if (id < static_cast<int>(challengeRecords.challengeStore.mst.specials.size()))
      challengeRecords.challengeStore.mst.specials[id] = true;
    challengeRecords.SaveChallengeData();
    ++GameCenter::new_chtag.special;
    GameCenter::SaveChallengeTags();
  });
  specialWordRows.WriteSpecialRow(id, word);
  RefreshSpecialWordsButton();
  co_await engine::NextFrame{};

  const engine::Vec2 origin = letterCircle.WriteWordRoot ? letterCircle.WriteWordRoot->WorldPosition() : engine::Vec2{};
  std::vector<engine::Vec2> from;
  for (int i = 0; i < n; ++i) from.push_back(origin + engine::Vec2{(i - 1) * kPointsSpacing * Coins::worldUnit, 0});
  if (specialWordsButton) AddPointEffect(n, from, specialWordsButton->gameObject(), 0.f);
  const engine::Vec2 button = specialWordsButton ? specialWordsButton->gameObject().WorldPosition() : origin;
  StartCoroutine(
      this->coins.CoinsFlight(coins, button + engine::Vec2{0, -kCoinsAboveButton * Coins::worldUnit}, {1, 1}, false));
}
