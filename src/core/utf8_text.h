#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether bytes are UTF-8 text: well formed, and without NUL. What comes from outside is checked
// with this where it enters.
bool IsUtf8Text(std::string_view bytes);

// A text from outside made safe to show or paste: invalid UTF-8, control characters (but line breaks
// when kept) and the bidi controls that reorder whatever follows them (embeddings, overrides,
// isolates) dropped; at most `maxBytes` bytes, cut at a character boundary. The marks a Persian text
// needs (the zero-width non-joiner, the direction marks) stay.
std::string CleanText(std::string_view text, std::size_t maxBytes, bool keepLineBreaks);

// The longest start of `text` that has at most `maxBytes` bytes and does not end inside a character:
// a text from outside is cut to what its place on screen can show with this.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);
