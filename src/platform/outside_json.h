// Parsing JSON that comes from outside: a server, a file, a saved value.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// No record of the game nests deeper than a few levels; whatever walks a parsed document (conversion,
// dump, comparison, copy) recurses once a level, so a deeper one would overflow the stack.
inline constexpr int kMaxJsonDepth = 64;

// The document, or a discarded value when the text is not JSON or nests arrays and objects deeper than
// kMaxJsonDepth (that with a log line). Neither the check nor the parse recurses on the text.
nlohmann::json ParseOutsideJson(std::string_view text);

}  // namespace platform
