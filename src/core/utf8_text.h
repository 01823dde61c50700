#pragma once

#include <string_view>

// Whether bytes are UTF-8 text: well formed, and without NUL. What comes from outside is checked
// with this where it enters.
bool IsUtf8Text(std::string_view bytes);
