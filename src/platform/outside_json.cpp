/*
 * Refuses text whose brackets nest too deep before the JSON parser sees it, and hands back a
 * discarded value, not an exception, for such text and for broken syntax.
 */
#include "platform/outside_json.h"

#include <spdlog/spdlog.h>

namespace platform {
namespace {

// Counted on the text itself, before a parse builds anything of that depth.
bool NestsWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets after it stay uncounted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

nlohmann::json ParseOutsideJson(std::string_view text) {
  if (!NestsWithin(text, kMaxJsonDepth)) {
    spdlog::error("[JSON] {} bytes of text nest deeper than {} levels; not read", text.size(), kMaxJsonDepth);
    return nlohmann::json::value_t::discarded;
  }
  return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace platform
