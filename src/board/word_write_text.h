#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace engine {
class Animator;
class GameObject;
class Label;
class ParticleBurst;
}  // namespace engine
class AnswerGrid;

// One letter card of an answer row. The card picture is the Image on the same object; the grid that
// built it gives the picture of a found card and hands the gift mark's touch on.
class WordWriteText : public engine::Component {
 public:
  struct WordId {
    int x = 0;  // row index
    int y = 0;  // position in the row
  };

  AnswerGrid* grid = nullptr;
  WordId word_id;
  std::string mainWord;
  bool displayWord = false;
  engine::Label* mainText = nullptr;
  engine::Animator* wordAnimation = nullptr;
  engine::ParticleBurst* particle = nullptr;
  engine::GameObject* coinsStar = nullptr;
  engine::GameObject* wordGift = nullptr;
  bool gift = false;
  bool changeBackg = false;

  // The letter as found: opaque black, with the write animation and sparks.
  void SetWrite();
  // The pop and sparks of a letter that lands: a found word's, a hint's.
  void PlayRevealEffect();
  // The letter as given by a hint: half-transparent black.
  void SetDisplayWord();
  // Shows or hides the gift mark; a shown letter keeps whatever it has. Showing waits until a video
  // can be offered for it.
  engine::Routine ShowWordGift(bool act);
  // The gift mark's touch: the video that reveals this letter.
  void SetDisplayWordGift();

 private:
  void ShowLetter(float alpha);
  void HideGiftMark();
};
