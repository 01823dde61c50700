#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

class AnswerGrid;
class ChallengePlay;
class Coins;
class Completion;
class GiftLetters;
class ItemScript;
class LetterCircle;
class SoundBoard;
class WordBook;
struct LevelInPlay;

// Judges each word spelled on the circle: an answer row found (its coins and the saved rows), a row
// found before, a too short word, a challenge's special word, an extra word for the book or a wrong
// one, and says why in the alarm bubble (app/level/alarm_bubble_view.cpp). It reads and writes the level
// in play, its grid and the circle's spelled word, plays its sounds, pays through the coins, runs its
// waits on the screen's component, hands a word to the word book, the gift letters or the challenge
// play, asks the completion for the level's end and marks the start-up's found special words.
class SpelledWordCheck {
 public:
  // hiddenWordCompleted is the start-up's found flags of the challenge's special words.
  SpelledWordCheck(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid, LetterCircle& letterCircle,
                   SoundBoard& soundBoard, Coins& coins, WordBook& wordBook, GiftLetters& giftLetters,
                   ChallengePlay& challengePlay, Completion& completion, std::vector<bool>& hiddenWordCompleted);

  // Wrong words in a row toward the gift-letter offer; -1 after a word that counts as right.
  int wrong_counter = 0;
  // The bubble above the circle that tells why a word was refused; its textUI holds the text.
  ItemScript* alreadyWordAlarm = nullptr;
  engine::CallId alarmHide = 0;

  // Makes the word check judge every swipe of this screen (fills checkSpelledWord).
  void SetupWordCheck();
  void WordCheck();
  void AlarmMessage(const std::string& text);
  // The challenge's special word `w` not found before: its index, now marked found; else -1.
  int FindSpecialWord(const std::string& w);
  void SaveNornmalWordsFinding(int id);
  void SaveNormalWords(int id);

 private:
  engine::Component& host_;
  LevelInPlay& inPlay_;
  AnswerGrid& answerGrid_;
  LetterCircle& letterCircle_;
  SoundBoard& soundBoard_;
  Coins& coins_;
  WordBook& wordBook_;
  GiftLetters& giftLetters_;
  ChallengePlay& challengePlay_;
  Completion& completion_;
  std::vector<bool>& hiddenWordCompleted_;
};
