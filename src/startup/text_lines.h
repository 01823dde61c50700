#pragma once

#include <string>
#include <string_view>
#include <vector>

// The plain text splitting of the boot: empty pieces are kept, as the saved lists expect.
class TextLines {
 public:
  // At every `separator`; an empty text gives one empty piece.
  static std::vector<std::string> Split(std::string_view text, char separator);
  // The pieces with `separator` between them: Split's inverse.
  static std::string Join(const std::vector<std::string>& pieces, char separator);
  static std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
};
