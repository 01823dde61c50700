#pragma once

// The word book's records.
namespace osapp {

// Book progress: `a` words since the last collected reward, `b` rewards collected, `c` words in total.
struct Vector2 {
  int a = 0;
  int b = 0;
  int c = 0;
};

// The goal of one book level (`current`) and the words of every level up to it (`total`).
struct Upgrade {
  int current = 0;
  int total = 0;
};

}  // namespace osapp
