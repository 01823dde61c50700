#include "assist/hints.h"

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "audio/sound_board.h"
#include "board/answer_grid.h"
#include "board/letter_circle.h"
#include "board/level_in_play.h"
#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/content_json.h"
#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "platform/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/outside_json.h"
#include "platform/service_hub.h"
#include "rewards/coins.h"
#include "startup/remote_settings.h"

namespace {

constexpr int kDefaultHintPrice = 120;
constexpr int kLowestHintPrice = 90;
constexpr int kChallengeHintPrice = 60;
constexpr int kFreeHintCoins = 40;

void OfferFreeHint(std::string title, std::string text) {
  auto dialog = std::make_shared<DialogBox>();
  dialog->EventId = "Hints_VideoAds_Open";
  dialog->Title = std::move(title);
  dialog->Text = std::move(text);
  dialog->Cancel = false;
  MessageScript::Open(dialog);
}

void OfferFreeHint() {
  OfferFreeHint(ScreenText::Of("راهنمایی رایگان"),
                ScreenText::Of("ویدئو تبلیغاتی ببین و سکه جایزه ببر تا بتونی راهنمای بیشتری بگیری!"));
}

bool NetworkReachable() {
  // Without a device to ask, the prompt is not worth a dialog about the network.
  platform::Device* device = platform::ServiceHub::Get().device;
  return !device || device->NetworkReachable();
}

}  // namespace

Hints::Hints(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid, LetterCircle& letterCircle,
             SoundBoard& soundBoard, Coins& coins, const int& wrongWordsInARow)
    : host_(host),
      inPlay_(inPlay),
      answerGrid_(answerGrid),
      letterCircle_(letterCircle),
      soundBoard_(soundBoard),
      coins_(coins),
      wrongWordsInARow_(wrongWordsInARow) {}

int Hints::hintCoins() const {
  int base = GameCenter::hint_org >= kLowestHintPrice ? GameCenter::hint_org : kDefaultHintPrice;
  if (GameCenter::challengeTimer) base = kChallengeHintPrice;
  // The configuration clamps the discount already; a saved record from elsewhere may not be.
  const std::optional<storeT>& offer_store = RemoteSettings::offer_store;
  if (offer_store && !offer_store->endTime) return base * (100 - std::clamp(offer_store->count, 0, 100)) / 100;
  return base;
}

void Hints::DisplayAWord() {
  if (letterCircle_.completedLevelNow) return;
  const int price = hintCoins();
  spdlog::info("[Hint] asked at {} coins for {}", GameCenter::w_coins(), price);
  if (GameCenter::w_coins() < price) {
    soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), soundBoard_.closeButtonSelectAudio, false);
    // The sound alone says nothing to a player who plays without it.
    alarmMessage(ScreenText::Of("سکه کم داری! سکه رایگان در منو"));
    SendHint(true);
    return;
  }

  const int rows = static_cast<int>(answerGrid_.allWordLines.size());
  const auto found = [this](int row) {
    return row < static_cast<int>(inPlay_.wordCompleted.size()) && inPlay_.wordCompleted[row];
  };
  int chosen = -1;
  if (GameCenter::challengeTimer) {
    for (int r = 0; r < rows && chosen < 0; ++r) {
      const WordLineScript* line = answerGrid_.allWordLines[r];
      if (line && !found(r) && !line->totalWords.empty() && !line->totalWords.back()->displayWord &&
          line->canChallengeDisaplay)
        chosen = r;
    }
  } else {
    // Column by column: every row's first hidden letter before anyone's second.
    std::size_t longest = 0;
    for (const WordLineScript* line : answerGrid_.allWordLines)
      if (line) longest = std::max(longest, line->totalWords.size());
    for (std::size_t at = 0; at < longest && chosen < 0; ++at)
      for (int r = 0; r < rows && chosen < 0; ++r) {
        const WordLineScript* line = answerGrid_.allWordLines[r];
        if (line && at < line->totalWords.size() && !found(r) && !line->totalWords[at]->displayWord) chosen = r;
      }
  }

  // The letter the reveal will show, to draw the eye to it.
  WordWriteText* revealed = nullptr;
  if (chosen >= 0)
    for (WordWriteText* cell : answerGrid_.allWordLines[chosen]->totalWords)
      if (cell && !cell->displayWord) {
        revealed = cell;
        break;
      }
  if (chosen < 0 || !answerGrid_.allWordLines[chosen]->SetDisplayConnectWord()) {
    soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), soundBoard_.faliedSelectAudio, false);
    coins_.CoinsUpdate();
    return;
  }
  if (revealed) revealed->PlayRevealEffect();

  const bool solvedBefore = letterCircle_.completedLevelNow;
  bool completedRow = false;
  // The letter, the row it completes and its price land together: a stop between them would give
  // the hint for nothing or take the coins for nothing.
  GameCenter::InOneTransaction([&] {
    completedRow = FindRevealedRow(chosen);
    if (!GameCenter::challengeTimer) SaveGuessWord(chosen);
    GameCenter::ChangeCoins(-price);
  });
  if (!GameCenter::challengeTimer && completedRow && !solvedBefore) {
    checkCompletedLevel();
    letterCircle_.UnselectToCards();
  }

  if (!(GameCenter::challengeTimer && completedRow))
    soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), lessCoinsAudio, false);
  if (GameCenter::challengeTimer) challengeHint(chosen, completedRow);
  SendHint(false);
  coins_.CoinsUpdate();
}

bool Hints::FindRevealedRow(int row) {
  if (row < 0 || row >= static_cast<int>(answerGrid_.allWordLines.size()) ||
      row >= static_cast<int>(inPlay_.wordCompleted.size()))
    return false;
  if (!answerGrid_.allWordLines[row] || !answerGrid_.allWordLines[row]->displayWordsCompleted ||
      inPlay_.wordCompleted[row])
    return false;
  inPlay_.wordCompleted[row] = true;
  ++answerGrid_.wordCounterCompleted;
  soundBoard_.PlaySounds(soundBoard_.GetAudioSource(),
                         letterCircle_.completedLevelNow ? soundBoard_.skillSelectAudio : soundBoard_.guessSelectAudio,
                         false);
  saveFoundRow(row);
  return true;
}

void Hints::SendHint(bool lowCoins) {
  const char* name = GameCenter::challengeTimer ? (lowCoins ? "Challenge_Hints_NoCoins" : "Challenge_Hints")
                                                : (lowCoins ? "Hints_NoCoins" : "Hints");
  GameCenter::SendEvents(GameCenter::AnalyticsEventType::Hint, name);
}

std::string Hints::GuessWordsKey(int chapter, int level) {
  // The mark between the numbers keeps chapter 21 level 1 apart from chapter 2 level 11.
  return "gwn" + std::to_string(chapter) + "_" + std::to_string(level);
}

void Hints::SaveGuessWord(int row) {
  guessWordList.push_back(row);
  if (GameCenter::challengeTimer) return;
  GameCenter::SaveGame(GuessWordsKey(inPlay_.chapterNumber, inPlay_.levelNumber),
                       ContentJson::ToJson(HiddenWord{guessWordList}));
}

void Hints::LoadGuessWord() {
  if (GameCenter::challengeTimer) return;
  if (auto rows = SavedGuessRows(GameCenter::LoadGame(GuessWordsKey(inPlay_.chapterNumber, inPlay_.levelNumber), "{}")))
    guessWordList = std::move(*rows);
}

std::optional<std::vector<int>> Hints::SavedGuessRows(std::string_view text) {
  const nlohmann::json saved = platform::ParseOutsideJson(text);
  if (!saved.is_object() || !saved.contains("hw") || !saved["hw"].is_array()) return std::nullopt;
  std::vector<int> rows;
  for (const nlohmann::json& row : saved["hw"]) {
    // A row that is not a number cannot name a row of any grid.
    if (row.is_number_integer()) rows.push_back(row.get<int>());
  }
  return rows;
}

void Hints::DisplayGuessWords() {
  LoadGuessWord();
  const int rows = static_cast<int>(answerGrid_.allWordLines.size());
  std::erase_if(guessWordList,
                [this, rows](int row) { return row < 0 || row >= rows || !answerGrid_.allWordLines[row]; });
  for (int row : guessWordList) answerGrid_.allWordLines[row]->SetDisplayConnectWord();
  for (int r = 0; r < rows; ++r) {
    if (!answerGrid_.allWordLines[r]) continue;
    const std::vector<WordWriteText*>& cells = answerGrid_.allWordLines[r]->totalWords;
    for (int at = 0; at < static_cast<int>(cells.size()); ++at) cells[at]->word_id = {r, at};
  }
  showGiftLetters();
}

void Hints::SetupFreeHint() {
  if (runningLevel() < RemoteSettings::videoProcessLevel && !GameCenter::adsTest) return;
  if (freeHintsButton) freeHintsButton->SetActive(GameCenter::VideoFullAccess());
  setupCompletedLevelVideo();
}

void Hints::FreeHints() { OfferFreeHint(); }

engine::Routine Hints::FreeHintRewarding() {
  const bool watched = co_await GameCenter::PlayRewardedVideo();
  if (!watched) {
    adsOnShop = false;
    co_return;
  }
  host_.StartCoroutine(
      coins_.SetRewardPanel(kFreeHintCoins, ScreenText::Of("راهنمای رایگان"), ScreenText::Of("تبریک!\nجایزه را گرفتی"),
                            320));
  GameCenter::SendEvents(GameCenter::AnalyticsEventType::VideoAds, "FREE_HINT");
}

engine::Routine Hints::FreeHintAuto() {
  co_await engine::WaitSeconds{20};
  for (;;) {
    co_await engine::WaitSeconds{70};
    if (!NetworkReachable()) {
      OfferFreeHint(ScreenText::Of("راهنمای رایگان"),
                    ScreenText::Of("با اتصال به اینترنت میتونی تبلیغات ببینی و کلی راهنمای رایگان بگیری!"));
      co_return;
    }
    if (GameCenter::VideoFullAccess() && wrongWordsInARow_ > 2) {
      OfferFreeHint();
      co_return;
    }
  }
}
