#pragma once

#include "app/view.h"

// The word book of the level screen: its button beside the circle (progress, the last extra word,
// the reward badge) and the opened book with its collect button, wired to the word book
// (assist/word_book.cpp).
class WordBookView {
 public:
  static constexpr const char* kButton = "BookButton";
  static constexpr const char* kReward = "BookReward";
  static constexpr const char* kPanel = "BookPanel";
  static constexpr const char* kCollect = "BookCollect";
  static constexpr const char* kClose = "BookClose";

  static void Build(GameManager& controller, engine::GameObject& canvas);
};
