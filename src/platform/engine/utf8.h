#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Code points of a UTF-8 text; malformed bytes become U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
std::string Encode(char32_t c);
std::size_t Length(std::string_view text);
std::string Truncate(std::string_view text, std::size_t characters);
std::string DropLast(std::string_view text);

}  // namespace engine::utf8
