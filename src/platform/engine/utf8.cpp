/*
 * Converts between UTF-8 bytes and code points, and measures and cuts text by code point so that a
 * cut never splits a multi-byte character. Length, Truncate and DropLast all go through Decode,
 * and the two cutting functions re-encode what they keep, so a malformed byte that survives a cut
 * comes out as the three bytes of U+FFFD.
 */
#include "platform/engine/utf8.h"

namespace engine::utf8 {

std::u32string Decode(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes the lead byte promises; -1 for a byte that can't start a
    // sequence, such as a stray 0x82.
    const int n = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    bool ok = n >= 0 && i + n < s.size();
    // The mask keeps the lead's payload bits. For E2 82 AC, n is 2 and the mask 0x0F: 0x2, then
    // 0x82, then 0x20AC.
    char32_t cp = n <= 0 ? c : c & (0x3F >> n);
    for (int k = 1; ok && k <= n; ++k) {
      const unsigned char next = static_cast<unsigned char>(s[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only one byte is skipped, so decoding picks up again at the next possible lead; a text
      // ending in E2 82 gives two U+FFFD.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n + 1;
  }
  return out;
}

std::string Encode(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) out += Encode(c);
  return out;
}

std::size_t Length(std::string_view text) { return Decode(text).size(); }

std::string Truncate(std::string_view text, std::size_t characters) {
  const std::u32string cps = Decode(text);
  // Text within the limit is returned byte for byte, without the round trip through Decode.
  if (cps.size() <= characters) return std::string(text);
  return Encode(std::u32string_view(cps).substr(0, characters));
}

std::string DropLast(std::string_view text) {
  const std::u32string cps = Decode(text);
  // Without this check, size() - 1 would wrap around on empty text.
  if (cps.empty()) return {};
  return Encode(std::u32string_view(cps).substr(0, cps.size() - 1));
}

}  // namespace engine::utf8
