#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.h"

class AnswerGrid;
class Hints;
class SoundBoard;
struct LevelInPlay;

// The gift letters of the level in play: a streak of wrong words offers a letter of the grid, which a
// watched video reveals; the offers are saved per level and shown again on the next visit. It needs the
// screen's component to run its routines on, the level in play, its grid, the sounds, the hints (a
// revealed letter may find its row) and the word check's streak; the completion's check comes as a hook.
class GiftLetters {
 public:
  // wrongWordsInARow is the word check's streak of wrong words, which an offer starts again.
  GiftLetters(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid, SoundBoard& soundBoard,
              Hints& hints, int& wrongWordsInARow);
  // Its offers' dialogs know it by address.
  GiftLetters(const GiftLetters&) = delete;
  GiftLetters& operator=(const GiftLetters&) = delete;

  // Gift letters offered in this level, recounted from the saved list when it is shown.
  int wrong_hints_counter = 0;
  // False while a gift's video runs, true once one was watched.
  bool GiftAWordConfirm = false;

  // A row just found may have solved the level: the completion checks.
  std::function<void()> checkCompletedLevel;

  // Counts a wrong word and offers a gift letter when the streak is long enough.
  engine::Routine WrongWordCounter();
  std::string GetWordGiftStore();
  // Shows every saved offer again and marks the one at (ar, id) as taken when act is set.
  engine::Routine DisplayGiftWords(int ar, int id, bool act);
  // The row shows every letter.
  bool GetConfirmWord(int row);
  // The gift mark's touch: says what the gift is, and its OK starts GiftWordBegin.
  void OfferGiftWord(int ar, int id);
  engine::Routine GiftWordBegin(int ar, int id);
  void GiftWordConfirm(int ar, int id);
  // The coins of a challenge's special word of this many letters.
  static int GetSpecialCoins(int length);

 private:
  engine::Component& host_;
  LevelInPlay& inPlay_;
  AnswerGrid& answerGrid_;
  SoundBoard& soundBoard_;
  Hints& hints_;
  int& wrongWordsInARow_;
  // The offer's dialog may be answered after the screen is gone: it then starts nothing.
  std::shared_ptr<GiftLetters*> self_ = std::make_shared<GiftLetters*>(this);
};
