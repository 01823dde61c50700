#pragma once

#include "app/view.h"

// The answer grid of the level screen, wired to the grid (board/answer_grid.cpp): the panel that holds the
// rows, the row and letter card templates, and the plain and coin card pictures. The panel stays
// hidden until the grid is built. A letter card's gift mark, shown on a gift offer, plays the video
// that reveals its letter.
class AnswerGridView {
 public:
  static constexpr const char* kGiftMark = "WordGift";

  static engine::GameObject& Build(GameManager& controller, engine::GameObject& parent);
};
