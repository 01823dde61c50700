/*
 * Builds one text from a word by asking Program::MainWord for a string of each length, longest
 * first, and writes it to a file if one is set.
 */
#include "tools/editor_shortcut.h"

#include <algorithm>
#include <fstream>

#include <spdlog/spdlog.h>

#include "platform/engine/utf8.h"
#include "core/program.h"

std::string EditorShortcut::Word(std::string_view clipboard) const {
  if (!splitWordTest.empty()) return splitWordTest;
  std::string word(clipboard);
  std::erase(word, ' ');
  return word;
}

std::optional<std::string> EditorShortcut::SplitWord(std::string_view clipboard) {
  const std::string word = Word(clipboard);
  const int n = static_cast<int>(engine::utf8::Length(word));
  if (n < 2) return std::string();
  constexpr int kTries = 20000;
  std::string text;
  for (int length = n; length >= 2; --length) text += Program::MainWord(word, length, kTries, kTries);
  if (!output.empty()) {
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing here brings out a failed open or write before splitWordTest is cleared, so the word
    // is kept for another try.
    if (!out.flush()) {
      spdlog::error("cannot write '{}'", output.string());
      return std::nullopt;
    }
  }
  splitWordTest.clear();
  spdlog::info("Generate Split Word...");
  return text;
}
