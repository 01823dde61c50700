/*
 * Reveals a letter of the grid for coins, remembers its row, and reveals the remembered rows again
 * when the level's grid is rebuilt. A request fixes its price, picks a row and shows the letter;
 * then one transaction marks a completed row, stores the history and takes the coins, and sounds,
 * points and the completion check follow. Challenge mode has its own price and its own choice of
 * row, and writes no hint history. A separate routine watches the network and the counter of wrong
 * words, and opens at most one dialog about free hints.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/content_json.h"
#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "level/game_manager.h"
#include "platform/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine.h"
#include "platform/outside_json.h"
#include "platform/service_hub.h"
#include "startup/remote_settings.h"

namespace {

constexpr int kDefaultHintPrice = 120;
// A configured price under this is dropped for the default, not raised to the limit: 90 stays 90,
// but 89 becomes 120.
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

int GameManager::hintCoins() const {
  int base = GameCenter::hint_org >= kLowestHintPrice ? GameCenter::hint_org : kDefaultHintPrice;
  if (GameCenter::challengeTimer) base = kChallengeHintPrice;
  // The configuration clamps the discount already; a saved record from elsewhere may not be.
  const std::optional<storeT>& offer_store = RemoteSettings::offer_store;
  // The discount also applies to the challenge price, and whole-number division cuts the fraction
  // off: 120 with a count of 25 costs 120 * 75 / 100 = 90, and 60 with a count of 33 costs 40.2,
  // so 40.
  if (offer_store && !offer_store->endTime) return base * (100 - std::clamp(offer_store->count, 0, 100)) / 100;
  return base;
}

void GameManager::DisplayAWord() {
  if (letterCircle.completedLevelNow) return;
  // Read once, so that the balance check, the log and the charge use one number even if an offer
  // ends in between.
  const int price = hintCoins();
  spdlog::info("[Hint] asked at {} coins for {}", GameCenter::w_coins(), price);
  if (GameCenter::w_coins() < price) {
    soundBoard.PlaySounds(soundBoard.GetAudioSource(), soundBoard.closeButtonSelectAudio, false);
    // The sound alone says nothing to a player who plays without it.
    spelledWordCheck.AlarmMessage(ScreenText::Of("سکه کم داری! سکه رایگان در منو"));
    SendHint(true);
    return;
  }

  const int rows = static_cast<int>(answerGrid.allWordLines.size());
  const auto found = [this](int row) {
    return row < static_cast<int>(inPlay.wordCompleted.size()) && inPlay.wordCompleted[row];
  };
  int chosen = -1;
  // A challenge does not go column by column: it takes the first row not yet found that permits a
  // hint and still hides its last cell.
  if (GameCenter::challengeTimer) {
    for (int r = 0; r < rows && chosen < 0; ++r) {
      const WordLineScript* line = answerGrid.allWordLines[r];
      if (line && !found(r) && !line->totalWords.empty() && !line->totalWords.back()->displayWord &&
          line->canChallengeDisaplay)
        chosen = r;
    }
  } else {
    // Column by column: every row's first hidden letter before anyone's second.
    std::size_t longest = 0;
    for (const WordLineScript* line : answerGrid.allWordLines)
      if (line) longest = std::max(longest, line->totalWords.size());
    // A row too short for the column is skipped. If row 0 shows its first letter and row 1 shows
    // none, column 0 passes row 0 and picks row 1, and the test on chosen then ends both loops.
    for (std::size_t at = 0; at < longest && chosen < 0; ++at)
      for (int r = 0; r < rows && chosen < 0; ++r) {
        const WordLineScript* line = answerGrid.allWordLines[r];
        if (line && at < line->totalWords.size() && !found(r) && !line->totalWords[at]->displayWord) chosen = r;
      }
  }

  // The letter the reveal will show, to draw the eye to it.
  WordWriteText* revealed = nullptr;
  if (chosen >= 0)
    for (WordWriteText* cell : answerGrid.allWordLines[chosen]->totalWords)
      if (cell && !cell->displayWord) {
        revealed = cell;
        break;
      }
  // With no row to reveal, or a reveal that is refused, nothing is charged, saved or reported. The
  // test on chosen must come first, as -1 is no index.
  if (chosen < 0 || !answerGrid.allWordLines[chosen]->SetDisplayConnectWord()) {
    soundBoard.PlaySounds(soundBoard.GetAudioSource(), soundBoard.faliedSelectAudio, false);
    coins.CoinsUpdate();
    return;
  }
  if (revealed) revealed->PlayRevealEffect();

  const bool solvedBefore = letterCircle.completedLevelNow;
  bool completedRow = false;
  // The letter, the row it completes and its price land together: a stop between them would give
  // the hint for nothing or take the coins for nothing.
  GameCenter::InOneTransaction([&] {
    completedRow = FindRevealedRow(chosen);
    // SaveGuessWord adds the row to the list before it looks at the mode, so this check is what
    // keeps challenge rows out of the list.
    if (!GameCenter::challengeTimer) SaveGuessWord(chosen);
    GameCenter::ChangeCoins(-price);
  });
  if (!GameCenter::challengeTimer && completedRow && !solvedBefore) {
    StartCoroutine(completion.CheckingCompletedLevel());
    letterCircle.UnselectToCards();
  }

  if (!(GameCenter::challengeTimer && completedRow))
    soundBoard.PlaySounds(soundBoard.GetAudioSource(), lessCoinsAudio, false);
  if (GameCenter::challengeTimer) {
    if (challengePlay.mainAnswerChallengeHelpPanel)
      challengePlay.mainAnswerChallengeHelpPanel->gameObject().SetActive(false);
    if (completedRow) challengePlay.AddPoints(chosen);
  }
  SendHint(false);
  coins.CoinsUpdate();
}

// Marks a row once: one that is already found returns false, so the counter and the save cannot
// take it twice.
bool GameManager::FindRevealedRow(int row) {
  if (row < 0 || row >= static_cast<int>(answerGrid.allWordLines.size()) ||
      row >= static_cast<int>(inPlay.wordCompleted.size()))
    return false;
  if (!answerGrid.allWordLines[row] || !answerGrid.allWordLines[row]->displayWordsCompleted ||
      inPlay.wordCompleted[row])
    return false;
  inPlay.wordCompleted[row] = true;
  ++answerGrid.wordCounterCompleted;
  soundBoard.PlaySounds(soundBoard.GetAudioSource(),
                        letterCircle.completedLevelNow ? soundBoard.skillSelectAudio : soundBoard.guessSelectAudio,
                        false);
  spelledWordCheck.SaveNormalWords(row);
  return true;
}

void GameManager::SendHint(bool lowCoins) {
  const char* name = GameCenter::challengeTimer ? (lowCoins ? "Challenge_Hints_NoCoins" : "Challenge_Hints")
                                                : (lowCoins ? "Hints_NoCoins" : "Hints");
  GameCenter::SendEvents(GameCenter::AnalyticsEventType::Hint, name);
}

std::string GameManager::GuessWordsKey(int chapter, int level) {
  // The mark between the numbers keeps chapter 21 level 1 apart from chapter 2 level 11.
  return "gwn" + std::to_string(chapter) + "_" + std::to_string(level);
}

// A row appears once for each letter bought in it, so two hints in row 3 leave 3, 3. The whole
// list is written again each time.
void GameManager::SaveGuessWord(int row) {
  guessWordList.push_back(row);
  if (GameCenter::challengeTimer) return;
  GameCenter::SaveGame(GuessWordsKey(inPlay.chapterNumber, inPlay.levelNumber),
                       ContentJson::ToJson(HiddenWord{guessWordList}));
}

void GameManager::LoadGuessWord() {
  if (GameCenter::challengeTimer) return;
  // The default text has no list, so a level without a saved history leaves guessWordList as it
  // was.
  if (auto rows = SavedGuessRows(GameCenter::LoadGame(GuessWordsKey(inPlay.chapterNumber, inPlay.levelNumber), "{}")))
    guessWordList = std::move(*rows);
}

// An empty history and no history are different answers: {"hw":[]} gives an empty vector, {} gives
// nullopt. From {"hw":[2,"x",0]} the rows 2 and 0 remain.
std::optional<std::vector<int>> GameManager::SavedGuessRows(std::string_view text) {
  const nlohmann::json saved = platform::ParseOutsideJson(text);
  if (!saved.is_object() || !saved.contains("hw") || !saved["hw"].is_array()) return std::nullopt;
  std::vector<int> rows;
  for (const nlohmann::json& row : saved["hw"]) {
    // A row that is not a number cannot name a row of any grid.
    if (row.is_number_integer()) rows.push_back(row.get<int>());
  }
  return rows;
}

void GameManager::DisplayGuessWords() {
  LoadGuessWord();
  const int rows = static_cast<int>(answerGrid.allWordLines.size());
  // Saved rows may not fit the grid; they must go before the next loop, which indexes the grid
  // without a check.
  std::erase_if(guessWordList,
                [this, rows](int row) { return row < 0 || row >= rows || !answerGrid.allWordLines[row]; });
  for (int row : guessWordList) answerGrid.allWordLines[row]->SetDisplayConnectWord();
  for (int r = 0; r < rows; ++r) {
    if (!answerGrid.allWordLines[r]) continue;
    const std::vector<WordWriteText*>& cells = answerGrid.allWordLines[r]->totalWords;
    for (int at = 0; at < static_cast<int>(cells.size()); ++at) cells[at]->word_id = {r, at};
  }
  StartCoroutine(DisplayGiftWords(-1, -1, false));
}

void GameManager::SetupFreeHint() {
  if (LevelStartUp::LoadJsonLevels().lalv < RemoteSettings::videoProcessLevel && !GameCenter::adsTest) return;
  if (freeHintsButton) freeHintsButton->SetActive(GameCenter::VideoFullAccess());
  levelAds.CompletedLevelVideoAdsReward();
}

void GameManager::FreeHints() { OfferFreeHint(); }

engine::Routine GameManager::FreeHintRewarding() {
  const bool watched = co_await GameCenter::PlayRewardedVideo();
  if (!watched) {
    adsOnShop = false;
    co_return;
  }
  StartCoroutine(
      coins.SetRewardPanel(kFreeHintCoins, ScreenText::Of("راهنمای رایگان"), ScreenText::Of("تبریک!\nجایزه را گرفتی"),
                           320));
  GameCenter::SendEvents(GameCenter::AnalyticsEventType::VideoAds, "FREE_HINT");
}

engine::Routine GameManager::FreeHintAuto() {
  co_await engine::WaitSeconds{20};
  // The first check comes after 90 seconds, the next ones at about 160 and 230. Either dialog ends
  // the routine, and the video offer needs at least three wrong words on the counter at the moment
  // of a check.
  for (;;) {
    co_await engine::WaitSeconds{70};
    if (!NetworkReachable()) {
      OfferFreeHint(ScreenText::Of("راهنمای رایگان"),
                    ScreenText::Of("با اتصال به اینترنت میتونی تبلیغات ببینی و کلی راهنمای رایگان بگیری!"));
      co_return;
    }
    if (GameCenter::VideoFullAccess() && spelledWordCheck.wrong_counter > 2) {
      OfferFreeHint();
      co_return;
    }
  }
}
