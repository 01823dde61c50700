/*
 * Checks, cleans and cuts UTF-8 text, keeping no state between calls. The yes-or-no check is left
 * to ICU; cleaning decodes by hand, one character at a time, so that it can drop a bad byte and
 * carry on.
 */
#include "core/utf8_text.h"

#include <unicode/ustring.h>

bool IsUtf8Text(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return false;
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  // With no room for output ICU only measures, so valid non-empty text ends in the overflow
  // status, which counts as success here; malformed bytes give a different error.
  u_strFromUTF8(nullptr, 0, &length, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}

namespace {

// The length of the well-formed UTF-8 character at `at` and its code point; 0 when malformed.
std::size_t NextCharacter(std::string_view text, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  std::size_t length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // The mask strips the length bits: D8 B3 gives 0x18, then 0x18 << 6 | 0x33 = 0x633.
  code = length == 1 ? first : first & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  // The smallest code each length may carry, indexed by length: C0 80, an overlong form of 0,
  // fails against 0x80.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// U+202A..U+202E (embeddings, overrides) and U+2066..U+2069 (isolates).
bool IsBidiControl(char32_t code) { return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069); }

}  // namespace

std::string CleanText(std::string_view text, std::size_t maxBytes, bool keepLineBreaks) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const std::size_t length = NextCharacter(text, i, code);
    if (length == 0) {
      // Skips one byte only, so a valid character right after a broken one survives.
      ++i;
      continue;
    }
    if ((!IsControl(code) || (keepLineBreaks && code == '\n')) && !IsBidiControl(code)) {
      // Ends the whole loop, so no shorter character from further on slips in after the gap.
      if (out.size() + length > maxBytes) break;
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[end] is the first byte left out, in range because the text is longer than maxBytes.
  std::size_t end = maxBytes;
  // A continuation byte (10xxxxxx) at the cut belongs to the character before it.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}
