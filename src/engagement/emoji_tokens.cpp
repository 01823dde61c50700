/*
 * Handles one token number at a time and resumes each search after the inserted emoji, so that
 * insertion is not scanned again for the same token.
 */
#include "engagement/emoji_tokens.h"

std::string ReplaceEmojiTokens(std::string text, std::span<const std::string_view> emoji) {
  for (std::size_t i = 0; i < emoji.size(); ++i) {
    const std::string token = "[" + std::to_string(i + 1) + "]";
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + emoji[i].size()))
      text.replace(at, token.size(), emoji[i]);
  }
  return text;
}
