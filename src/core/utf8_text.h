#pragma once

#include <cstddef>
#include <string_view>

// Whether bytes are UTF-8 text: well formed, and without NUL. What comes from outside is checked
// with this where it enters.
bool IsUtf8Text(std::string_view bytes);

// The longest start of `text` that has at most `maxBytes` bytes and does not end inside a character:
// a text from outside is cut to what its place on screen can show with this.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);
