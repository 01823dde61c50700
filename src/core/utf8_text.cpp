/*
 * Runs ICU's UTF-8 decoder with no destination, so the bytes are validated and measured but never
 * stored.
 */
#include "core/utf8_text.h"

#include <unicode/ustring.h>

bool IsUtf8Text(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return false;
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(nullptr, 0, &length, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
  // The buffer holds 0 units, so valid non-empty text reports an overflow; malformed bytes give
  // another error.
  return status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
}
