/*
 * Composes the invitation that a share carries. The constructor sets the fixed fields and the
 * offline link; PrepareText then takes the served text and link, passes them through Clean and
 * puts the description together, so it has to run before the description is used. Clean walks its
 * input one UTF-8 character at a time with NextCharacter.
 */
#include "engagement/game_share.h"

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "engagement/emoji_tokens.h"
#include "platform/service_hub.h"
#include "platform/settings.h"

GameShare::GameShare() {
  if (const platform::BuildSettings* settings = platform::ServiceHub::Get().settings)
    OfflineURL = settings->GetString("share_offline_url");
  NewShare.Logo = FileName;
  NewShare.Name = GameName;
  NewShare.Subject = GameName + " برای دوستانت ارسال کن";
}

std::string GameShare::GetEmoji(std::string text) { return ReplaceEmojiTokens(std::move(text), kEmoji); }

namespace {

// The length of the well-formed UTF-8 character at `at` and its code point; 0 when malformed.
std::size_t NextCharacter(std::string_view text, std::size_t at, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  // The leading bits of the first byte give the length; a continuation byte or one from 0xF8 up
  // gives 0.
  std::size_t length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3 : (first >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || at + length > text.size()) return 0;
  // The mask keeps the payload bits of the first byte: for C3 A9 it leaves 3, and the loop makes 3
  // << 6 | 0x29 = 0xE9.
  code = length == 1 ? first : first & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms (C0 80 decodes to 0, below 0x80), surrogates and codes beyond Unicode's
  // range.
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

std::string GameShare::Clean(std::string_view text, std::size_t maxBytes, bool keepLineBreaks) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const std::size_t length = NextCharacter(text, i, code);
    if (length == 0) {
      // Only one byte is skipped, so a valid character right after a broken one is still found.
      ++i;
      continue;
    }
    if (!IsControl(code) || (keepLineBreaks && code == '\n')) {
      // Stops before a character that would not fit whole; dropped characters do not count towards
      // the limit.
      if (out.size() + length > maxBytes) break;
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

void GameShare::PrepareText() {
  // The served text decides for both: a link served without a text is not taken.
  if (!GameCenter::ShareTEXT.empty()) {
    ShareTEXT = Clean(GameCenter::ShareTEXT, kMaxTextBytes, true);
    ShareURL = Clean(GameCenter::ShareURL, kMaxUrlBytes, false);
  }
  const std::string& link = ShareURL.empty() ? OfflineURL : ShareURL;
  // Tested after cleaning, so a served text with nothing left gives way to the built-in one.
  const std::string text = ShareTEXT.empty() ? std::string(kDefaultText) : ShareTEXT + " ";
  // The link is added after the emoji step, so a "[1]" inside it stays as it is.
  NewShare.Description = GetEmoji(text) + link;
  spdlog::info("[Share] {}", NewShare.Description);
}
