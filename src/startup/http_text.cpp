/*
 * Turns the raw bytes of an HTTP body into UTF-8 text. CharsetOf picks the charset name out of a
 * Content-Type value, in the form Decode takes as its second argument. Decode lets a byte-order
 * mark overrule that name, cuts the mark off, converts the rest through ICU's UTF-16 string and
 * writes that out as UTF-8. Neither keeps state between calls.
 */
#include "startup/http_text.h"

#include <cstdint>

#include <spdlog/spdlog.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// `prefix` must be given in lower case: only the letters of `text` are folded, so a prefix of
// "Charset=" would match nothing.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// The encoding a byte-order mark names and the mark's length. Only the Unicode forms a server
// plausibly sends: ICU would also take a text opening with "+/v8" for UTF-7.
struct Mark {
  const char* encoding = nullptr;
  std::size_t length = 0;
};

Mark MarkOf(std::string_view bytes) {
  if (bytes.starts_with(std::string_view("\xEF\xBB\xBF", 3))) return {"UTF-8", 3};
  // Tested before UTF-16LE, whose mark FF FE also opens this one. The explicit length keeps the
  // zero bytes, at which a plain literal would end.
  if (bytes.starts_with(std::string_view("\xFF\xFE\x00\x00", 4))) return {"UTF-32LE", 4};
  if (bytes.starts_with(std::string_view("\x00\x00\xFE\xFF", 4))) return {"UTF-32BE", 4};
  if (bytes.starts_with(std::string_view("\xFF\xFE", 2))) return {"UTF-16LE", 2};
  if (bytes.starts_with(std::string_view("\xFE\xFF", 2))) return {"UTF-16BE", 2};
  return {};
}

}  // namespace

std::string HttpText::CharsetOf(std::string_view contentType) {
  std::size_t at = contentType.find(';');
  while (at != std::string_view::npos) {
    std::string_view rest = contentType.substr(at + 1);
    const std::size_t next = rest.find(';');
    std::string_view parameter = Trim(rest.substr(0, next));
    if (StartsWithNoCase(parameter, "charset=")) {
      std::string_view value = Trim(parameter.substr(8));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      return std::string(value);
    }
    // `next` counts from the start of `rest`, one past `at`. In "a; b=1; charset=x", at 1 and next
    // 4 give 6, the second semicolon.
    at = next == std::string_view::npos ? next : at + 1 + next;
  }
  return {};
}

std::string HttpText::Decode(std::string_view bytes, std::string_view charset) {
  const Mark mark = MarkOf(bytes);
  std::string encoding = mark.encoding ? mark.encoding : charset.empty() ? "UTF-8" : std::string(charset);
  bytes.remove_prefix(mark.length);
  if (bytes.empty()) return {};
  // ICU takes the length as int32_t, so a larger size would not survive the casts below.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    spdlog::error("[HttpText] a body of {} bytes is too long to decode", bytes.size());
    return {};
  }
  icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), encoding.c_str());
  if (text.isBogus()) {
    spdlog::warn("[HttpText] unknown charset \"{}\"; the body is read as UTF-8", encoding);
    text = icu::UnicodeString::fromUTF8(icu::StringPiece(bytes.data(), static_cast<int32_t>(bytes.size())));
  }
  std::string out;
  text.toUTF8String(out);
  return out;
}
