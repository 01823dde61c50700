/*
 * Offers letters of the grid as gifts after a streak of wrong words and reveals them for a watched
 * video. WrongWordCounter picks a cell and appends it to the level's saved list; a touch on the
 * mark goes through OfferGiftWord, GiftWordBegin and GiftWordConfirm to DisplayGiftWords. That
 * last routine also replays the list on a new visit, and rewrites it each time it gets through.
 * The saved list is the lasting state, and wrong_hints_counter is recounted from it.
 */
#include "assist/gift_letters.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "assist/gift_list.h"
#include "assist/hints.h"
#include "audio/sound_board.h"
#include "board/answer_grid.h"
#include "board/level_in_play.h"
#include "board/word_line_script.h"
#include "board/word_write_text.h"
#include "core/dialog_box.h"
#include "core/game_center.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "startup/remote_settings.h"

namespace {

constexpr int kDefaultMostGifts = 4;
// There is one draw per frame, so a fruitless search ends after 500 frames.
constexpr int kMostDraws = 500;

// One saved gift. Commas separate the numbers and the gifts alike, so two gifts read
// "2,1,0,3,0,1": row 2 cell 1 still offered, row 3 cell 0 taken.
std::string Triple(int row, int position, int taken) {
  return std::to_string(row) + "," + std::to_string(position) + "," + std::to_string(taken);
}

std::string GiftListKey(int fakeLevel) { return "dis_lv" + std::to_string(fakeLevel); }

}  // namespace

// Everything is held by reference and must outlive this object. Resetting wrongWordsInARow_
// therefore resets the word check's own streak.
GiftLetters::GiftLetters(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid, SoundBoard& soundBoard,
                         Hints& hints, int& wrongWordsInARow)
    : host_(host),
      inPlay_(inPlay),
      answerGrid_(answerGrid),
      soundBoard_(soundBoard),
      hints_(hints),
      wrongWordsInARow_(wrongWordsInARow) {}

// The key uses fakeLevel, while the level checks below read CurrentLevel. The result is empty when
// nothing was saved.
std::string GiftLetters::GetWordGiftStore() {
  return GameCenter::LoadGame(GiftListKey(inPlay_.fakeLevel), std::string{});
}

// A row that is out of range or null counts as complete, so callers pass over it without a check
// of their own.
bool GiftLetters::GetConfirmWord(int row) {
  if (row < 0 || row >= static_cast<int>(answerGrid_.allWordLines.size()) || !answerGrid_.allWordLines[row])
    return true;
  if (answerGrid_.allWordLines[row]->displayWordsCompleted) return true;
  for (const WordWriteText* cell : answerGrid_.allWordLines[row]->totalWords)
    if (!cell->displayWord) return false;
  return true;
}

engine::Routine GiftLetters::WrongWordCounter() {
  // The default is written back to the shared setting, so later readers see 4 as well.
  if (RemoteSettings::max_hints_video <= 0) RemoteSettings::max_hints_video = kDefaultMostGifts;
  co_await engine::WaitSeconds{0.25f};
  ++wrongWordsInARow_;
  // Below this level a taken gift could not be shown again, so none is offered; the streak still
  // counts, for the free-hint prompt.
  if (GameCenter::CurrentLevel < RemoteSettings::videoProcessLevel) co_return;
  // Each offer makes the next one dearer: with 0, 1, 2 and 3 offers made, it takes 3, 10, 18 and
  // 25 wrong words, fractions cut off.
  const int threshold = static_cast<int>((static_cast<float>(wrong_hints_counter) * 2.5f + 1) * 3);
  if (wrongWordsInARow_ < threshold) co_return;
  // Reset before the limit is checked, so the streak starts again even when no offer follows.
  wrongWordsInARow_ = 0;
  if (wrong_hints_counter >= RemoteSettings::max_hints_video) co_return;
  const int rows = static_cast<int>(answerGrid_.allWordLines.size());
  for (int draw = 0; draw < kMostDraws && rows > 0; ++draw) {
    const int row = engine::Random::Range(0, rows);
    // A complete row or a negative position means this draw found nothing, and the next frame
    // tries another row.
    const int position = GetConfirmWord(row) ? -1 : answerGrid_.allWordLines[row]->SetDisplayWordGift(row);
    if (position < 0) {
      co_await engine::NextFrame{};
      continue;
    }
    // Counted only once an offer is made: a grid with nothing left to offer keeps its threshold.
    ++wrong_hints_counter;
    const std::string list = GetWordGiftStore();
    GameCenter::SaveGame(GiftListKey(inPlay_.fakeLevel), (list.empty() ? "" : list + ",") + Triple(row, position, 0));
    GameCenter::SendEvents(GameCenter::AnalyticsEventType::Ads, "ShowALetter_VideoAd_Display");
    co_return;
  }
  spdlog::info("[Gift] no letter left to offer");
}

// A negative ar replays the saved list on a visit, with pauses and no entry changed. Otherwise the
// entry at (ar, id) is set from act: with "2,1,0,3,0,0" saved, the call (2, 1, true) reveals that
// letter and saves "2,1,1,3,0,0".
engine::Routine GiftLetters::DisplayGiftWords(int ar, int id, bool act) {
  // The saved offers are the ordinary level's: a challenge grid would show its letters in other rows
  // and drop the offers it has no cell for.
  if (GameCenter::challengeTimer || GameCenter::CurrentLevel < RemoteSettings::videoProcessLevel) co_return;
  if (ar < 0) co_await engine::WaitSeconds{0.5f};
  const std::vector<GiftEntry> entries = ParseGiftList(GetWordGiftStore());
  if (entries.empty()) co_return;
  wrong_hints_counter = 0;
  std::string list;
  std::set<std::pair<int, int>> cells;
  int dropped = 0;
  const int rows = static_cast<int>(answerGrid_.allWordLines.size());
  for (GiftEntry entry : entries) {
    // The order matters: the row must be in range and not null before its cells are counted.
    const bool inGrid = entry.row >= 0 && entry.row < rows && answerGrid_.allWordLines[entry.row] &&
                        entry.position >= 0 &&
                        entry.position < static_cast<int>(answerGrid_.allWordLines[entry.row]->totalWords.size());
    // A saved list is only as long as the grid has cells: anything else was not written by this level.
    if (!inGrid || (entry.taken != 0 && entry.taken != 1) || !cells.insert({entry.row, entry.position}).second) {
      // A second entry for the same cell lands here too, since the set refuses it. Dropped entries
      // are missing from the rebuilt list, so the save below forgets them.
      ++dropped;
      continue;
    }
    if (entry.row == ar && entry.position == id) entry.taken = act ? 1 : 0;
    // A complete row needs neither letter nor mark, but its entry is still kept and counted.
    if (!GetConfirmWord(entry.row)) {
      WordLineScript& line = *answerGrid_.allWordLines[entry.row];
      if (entry.taken == 1) {
        line.SetDisplayAWord(entry.position);
        // The revealed letter may have been the row's last one. The hook must be set by then, as
        // calling an empty std::function throws.
        if (hints_.FindRevealedRow(entry.row)) checkCompletedLevel();
      } else {
        line.totalWords[entry.position]->StartCoroutine(line.totalWords[entry.position]->ShowWordGift(true));
      }
    }
    list += (list.empty() ? "" : ",") + Triple(entry.row, entry.position, entry.taken);
    ++wrong_hints_counter;
    co_await engine::NextFrame{};
    if (ar < 0 && entry.taken == 0) co_await engine::WaitSeconds{0.2f};
  }
  if (dropped > 0) spdlog::warn("[Gift] {} saved gift letter(s) outside this level's grid dropped", dropped);
  GameCenter::SaveGame(GiftListKey(inPlay_.fakeLevel), list);
}

void GiftLetters::OfferGiftWord(int ar, int id) {
  // A video that starts at a touch of a small dot surprises the player; the dialog says what it buys.
  auto dialog = std::make_shared<DialogBox>();
  dialog->EventId = "GiftLetter_VideoAds_Open";
  dialog->Title = ScreenText::Of("حرف هدیه");
  dialog->Text = ScreenText::Of("یک ویدئو ببین تا این حرف رایگان نشان داده شود!");
  dialog->VerifyText = ScreenText::Of("ویدئو ببین");
  dialog->CancelText = ScreenText::Of("نه");
  // The weak pointer expires with this object, because self_ is the lasting owner; a locked copy
  // keeps the stored address alive, not the object.
  dialog->Callback = [self = std::weak_ptr<GiftLetters*>(self_), ar, id](DialogBox& answered) {
    const std::shared_ptr<GiftLetters*> alive = self.lock();
    if (answered.Click == 0 && alive) (*alive)->host_.StartCoroutine((*alive)->GiftWordBegin(ar, id));
  };
  MessageScript::Open(dialog);
}

// If the video is not watched to its reward, the routine ends with the saved offer untouched, so
// the letter can still be earned later.
engine::Routine GiftLetters::GiftWordBegin(int ar, int id) {
  GiftAWordConfirm = false;
  const bool watched = co_await GameCenter::PlayRewardedVideo();
  if (!watched) co_return;
  GiftAWordConfirm = true;
  co_await engine::WaitSeconds{0.15f};
  GiftWordConfirm(ar, id);
}

void GiftLetters::GiftWordConfirm(int ar, int id) {
  // Started, not awaited: the sound and the event do not wait for the list to be worked through.
  host_.StartCoroutine(DisplayGiftWords(ar, id, true));
  soundBoard_.PlaySounds(soundBoard_.GetAudioSource(), hints_.lessCoinsAudio, false);
  GameCenter::SendEvents(GameCenter::AnalyticsEventType::VideoAds, "GIFT_WORD_SHOW");
}

// Coins double with each letter from 5 for two letters to 80 for six, then grow more slowly;
// lengths outside 2 to 8 give 0.
int GiftLetters::GetSpecialCoins(int length) {
  switch (length) {
    case 2: return 5;
    case 3: return 10;
    case 4: return 20;
    case 5: return 40;
    case 6: return 80;
    case 7: return 100;
    case 8: return 150;
    default: return 0;
  }
}
