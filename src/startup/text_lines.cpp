/*
 * Cuts, joins and replaces text in single passes from left to right.
 */
#include "startup/text_lines.h"

std::vector<std::string> TextLines::Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t cut = text.find(separator); cut != std::string_view::npos; cut = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, cut - start));
    start = cut + 1;
  }
  // Adds the rest after the last cut, even if empty: "a," gives "a" and "".
  pieces.emplace_back(text.substr(start));
  return pieces;
}

std::string TextLines::Join(const std::vector<std::string>& pieces, char separator) {
  std::string text;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (k) text += separator;
    text += pieces[k];
  }
  return text;
}

std::string TextLines::ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // Searching goes on after the inserted text, so replacing "a" with "aa" ends.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}
