#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
}
class AnswerGrid;
class Coins;
class Completion;
class ItemScript;
class SoundBoard;
struct LevelInPlay;

// Judges each word spelled on the circle: an answer row found (its coins and the saved rows), a row
// found before, a too short word, a challenge's special word, an extra word for the book or a wrong
// one, and says why in the alarm bubble (app/level/alarm_bubble_view.cpp). It reads and writes the level
// in play and its grid, plays its sounds, pays through the coins, runs its waits on the screen's
// component and asks the completion for the level's end; the circle's fields it reads, and what the
// challenge and the word book do with a word, are handed in by the screen.
class SpelledWordCheck {
 public:
  struct Screen {
    // The circle's: the spelled word, its centre (shaken on a wrong word), the level's end that changes
    // the found row's sound, and its hook that judges a finished swipe.
    std::string& mainWriteText;
    engine::GameObject* const& circleWordParent;
    const bool& completedLevelNow;
    std::function<void()>& checkSpelledWord;
    // The start-up's found flags of the challenge's special words.
    std::vector<bool>& hiddenWordCompleted;
    // The challenge's: a special word found (its index), an answer row found in a challenge.
    std::function<void(int)> specialWordFound;
    std::function<void(int)> challengeRowFound;
    // The word book's: the word is one of the level's extra words, it was found before, and a new one
    // goes into the book.
    std::function<bool(const std::string&)> checkingHiddenWords;
    std::function<bool(const std::string&)> getUsingHiddenWords;
    std::function<void(const std::string&)> addHiddenWord;
    // The gift letters' count of a wrong word.
    std::function<void()> wrongWord;
  };

  SpelledWordCheck(engine::Component& host, LevelInPlay& inPlay, AnswerGrid& answerGrid, SoundBoard& soundBoard,
                   Coins& coins, Completion& completion, Screen screen);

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
  SoundBoard& soundBoard_;
  Coins& coins_;
  Completion& completion_;
  Screen screen_;
};
