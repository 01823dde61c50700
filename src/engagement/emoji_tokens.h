#pragma once

#include <span>
#include <string>
#include <string_view>

// Replaces the tokens "[1]", "[2]", ... of `text` by the entries of `emoji`, in that order. "[1]"
// does not occur inside "[10]", so the order does not change what a token becomes.
std::string ReplaceEmojiTokens(std::string text, std::span<const std::string_view> emoji);
