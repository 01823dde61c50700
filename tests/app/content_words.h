// Reading words the way the game compares them, and the shape of the shipped content, for the tests
// that play the real program.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace niso_test {

// The letters of a UTF-8 text, one code point each.
inline std::vector<std::string> Letters(const std::string& text) {
  std::vector<std::string> out;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) out.emplace_back();
    out.back() += static_cast<char>(c);
  }
  return out;
}

// Whether the letters of `circle` spell `word`, each letter used once.
inline bool Spells(const std::string& circle, const std::string& word) {
  std::vector<std::string> left = Letters(circle);
  for (const std::string& letter : Letters(word)) {
    const auto at = std::find(left.begin(), left.end(), letter);
    if (at == left.end()) return false;
    left.erase(at);
  }
  return true;
}

// What a word scores in the daily challenge, by its length: stated apart from the game's own table, as
// these tests drive the program and link none of its code.
inline int ChallengePoints(const std::string& word) {
  switch (Letters(word).size()) {
    case 3: return 10;
    case 4: return 20;
    case 5: return 40;
    case 6: return 80;
    case 7: return 160;
    case 8: return 320;
    default: return 5;
  }
}

// The circle and the dictionary write a plain alef where an answer may have one with madda.
inline std::string FoldAlef(std::string word) {
  const std::string madda = "آ", plain = "ا";
  for (std::size_t at; (at = word.find(madda)) != std::string::npos;) word.replace(at, madda.size(), plain);
  return word;
}

// The level counts of the chapters in a content folder, from its chapter size list.
inline std::vector<int> ChapterSizes(const std::filesystem::path& content) {
  std::ifstream manifestFile(content / "manifest.json");
  const nlohmann::json manifest = nlohmann::json::parse(manifestFile, nullptr, false);
  std::vector<int> sizes;
  if (!manifest.is_object()) return sizes;
  std::ifstream list(content / manifest.value("allchapters", std::string("allchapters.txt")));
  for (std::string item; std::getline(list, item, ',');) sizes.push_back(std::atoi(item.c_str()));
  return sizes;
}

}  // namespace niso_test
