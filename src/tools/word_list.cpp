/*
 * Turns UTF-8 word lists into trimmed, non-empty entries and compares words by code point instead
 * of by byte. Text is decoded to UTF-32, changed or searched there, and encoded back where a
 * string is returned. The readers share the same end-of-line trimming but do not normalise
 * spelling, so a caller that needs unified letters calls for that separately. No state is kept
 * between calls, and a source that cannot be opened gives an empty list.
 */
#include "tools/word_list.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace {

constexpr char32_t kZeroWidthNonJoiner = 0x200C;

bool IsDiacriticOrTatweel(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || c == 0x0640; }

std::string TrimLine(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

}  // namespace

std::string WordList::Normalize(std::string_view word) {
  std::u32string out;
  for (char32_t c : ToU32(word)) {
    if (IsDiacriticOrTatweel(c)) continue;
    if (c == 0x064A || c == 0x0649) c = 0x06CC;
    if (c == 0x0643) c = 0x06A9;
    out.push_back(c);
  }
  return ToUtf8(out);
}

// Replaces only the single code point U+0622. An alef followed by a separate combining madda
// (U+0653) becomes plain alef in Normalize instead, which drops the mark.
std::string WordList::FoldAlef(std::string_view word) {
  std::u32string text = ToU32(word);
  for (char32_t& c : text)
    if (c == 0x0622) c = 0x0627;
  return ToUtf8(text);
}

bool WordList::HasZeroWidthNonJoiner(std::string_view word) {
  return ToU32(word).find(kZeroWidthNonJoiner) != std::u32string::npos;
}

// Each match is erased from a private copy, so a letter needed twice must occur twice. Only the
// word is folded: `letters` must already use plain alef. An empty word is spelled by any letters.
bool WordList::Spells(std::u32string_view letters, std::string_view word) {
  std::u32string left(letters);
  for (char32_t c : ToU32(FoldAlef(word))) {
    const std::size_t at = left.find(c);
    if (at == std::u32string::npos) return false;
    left.erase(at, 1);
  }
  return true;
}

std::vector<std::string> WordList::ReadDic(const std::filesystem::path& file) {
  std::vector<std::string> words = ReadLines(file);
  // Blank lines are already gone, so this drops the first line that has text, whatever it holds.
  if (!words.empty()) words.erase(words.begin());
  for (std::string& word : words) word = word.substr(0, word.find('/'));
  // An entry that was nothing but flags is empty by now.
  std::erase(words, std::string());
  return words;
}

std::vector<std::string> WordList::ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> words;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    line = TrimLine(std::move(line));
    if (!line.empty()) words.push_back(std::move(line));
  }
  return words;
}

std::vector<std::string> WordList::ReadAspellMaster(std::string_view dictionary) {
  // The dictionary name is ours, never outside text.
  const std::string command = "aspell -d " + std::string(dictionary) + " dump master 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::vector<std::string> words;
  if (!pipe) return words;
  std::string line;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) {
    line += buffer;
    // A line longer than the buffer arrives in pieces, which are joined until the newline comes.
    if (line.back() != '\n') continue;
    line.pop_back();
    line = TrimLine(std::move(line));
    if (!line.empty()) words.push_back(line);
    line.clear();
  }
  return words;
}

std::u32string WordList::ToU32(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    // The sign test comes first because `extra` is added to an unsigned index. The second test
    // catches a sequence cut off by the end of the text.
    if (extra < 0 || i + extra >= utf8.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload: for D8 A7, 0xD8 & 0x1F is 0x18, and shifting in 0x27
    // gives U+0627.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    out.push_back(valid ? c : U'\uFFFD');
    // After a bad sequence only the lead byte is passed, so a valid character right behind it is
    // still decoded.
    i += valid ? extra + 1 : 1;
  }
  return out;
}

std::string WordList::ToUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}
