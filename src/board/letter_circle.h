#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/component.h"

namespace engine {
class GameObject;
class Label;
class LineRenderer;
}  // namespace engine
class CircleWordScript;
class SoundBoard;
struct LevelInPlay;

// The letter circle of the level in play and the swipe over it: builds a letter per letter
// (board/circle_word_script.h), follows the pointer or the keyboard, draws the line and the word
// bubble, and hands a finished word to the word check. The view app/level/letter_circle_view.cpp fills
// its objects. It runs its routines on the screen's component (host), so they end with the screen;
// it plays its sounds and its letters' under the sound settings, and what belongs to others (the word
// check, the word book, the daily challenge) the screen hands in as hooks.
class LetterCircle {
 public:
  LetterCircle(engine::Component& host, LevelInPlay& inPlay, SoundBoard& soundBoard);

  SoundBoard& soundBoard;

  std::vector<CircleWordScript*> circleWords;
  // The letter template (engine::Templates); it builds its copy inactive, the builder activates it.
  std::string circleWordScript = "CircleWord";
  engine::GameObject* circleWordParent = nullptr;  // the circle's centre; its scale sizes the circle
  std::array<CircleWordScript*, 20> circleWordSelect{};
  int circleSelectNumber = 0;
  bool circleSelectActive = false;  // the pointer rests on a letter already handled
  bool startClickToWords = false;
  bool rearrangeCircleWord = false;  // the circle is being built or relabelled: input waits
  // A word spelled on the keyboard is open: a pointer that is up does not end it, Enter does.
  bool typingWord = false;
  std::string mainWriteText;
  engine::GameObject* WriteWordRoot = nullptr;
  engine::Label* WriteWordText = nullptr;
  engine::GameObject* curvedLine = nullptr;
  engine::LineRenderer* lineRender = nullptr;
  std::vector<engine::GameObject*> pointCurve;
  engine::GameObject* connsx = nullptr;  // the loose end of the line, under the finger
  // Set by the level completion; read here to send the letters away.
  bool completedLevelNow = false;

  // The word check: judges mainWriteText when a swipe ends with letters selected, before the
  // selection is cleared. The word check (level/spelled_word_check.cpp) sets it.
  std::function<void()> checkSpelledWord;
  // The word book is open: the circle takes no swipe, and its build waits a moment longer.
  std::function<bool()> bookIsOpen;
  // The daily challenge's letters (set by the challenge play): those on the circle in the running
  // half, and the first half's split into the letters shown and those held back for the second.
  std::function<std::string(const std::string& letters)> challengeCircleLetters;
  std::function<std::pair<std::string, std::string>(const std::string& letters)> challengeFirstHalf;
  // A challenge's circle is built: the challenge announces its half when that is due.
  std::function<void()> challengeCircleBuilt;

  // Start these on the host.
  engine::Routine CircleWordBuilder();
  engine::Routine CircleWordBuilder_Fast(std::string fakeWordText);
  void RefreshCircleWords();
  void UpdateCircleWordSelect();
  void UpdateConnectWordEffect();
  void CurveLineUpdate(int id, engine::Vec2 main_pos, bool act);
  void CurvedRender();
  void WriteWordUpdate(const std::string& strTx);
  void DeleteWordUpdate();
  void WriteWordEmpty();
  void UnselectToCards();
  void DestroyCircleWords();

 private:
  bool BookIsOpen() const { return bookIsOpen && bookIsOpen(); }

  engine::Component& host_;
  LevelInPlay& inPlay_;
};
