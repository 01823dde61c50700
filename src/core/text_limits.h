// How many bytes of a text from outside each place on screen takes; a longer text is cut (at a
// character boundary) where it enters the game. Each is more than its place shows at the smallest
// font size, and the longest lays out within a frame (bench/text_layout_bench.cpp).
#pragma once

#include <cstddef>

struct TextLimits {
  // The server dialog: the ribbon's title, the heading above the text, the text (the message file)
  // and the button.
  static constexpr std::size_t kDialogTitle = 160;
  static constexpr std::size_t kDialogHeading = 300;
  static constexpr std::size_t kDialogText = 2000;
  static constexpr std::size_t kDialogButton = 60;
  // The free coins panel's entry for another game: its name and its description.
  static constexpr std::size_t kGameName = 100;
  static constexpr std::size_t kGameDescription = 300;
};
