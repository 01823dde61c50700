#pragma once

#include <string>
#include <string_view>

// Response bodies as text, for both HTTP clients: one decoding, so that a body reads the same
// whichever client fetched it.
class HttpText {
 public:
  // The charset parameter of a Content-Type value ("text/plain; charset=UTF-16" gives "UTF-16"),
  // unquoted; empty when there is none.
  static std::string CharsetOf(std::string_view contentType);
  // The bytes as UTF-8. A byte-order mark (UTF-8, UTF-16 or UTF-32, either order) decides and is
  // dropped; else `charset`; else UTF-8. Malformed bytes become U+FFFD; an unknown charset is read
  // as UTF-8, with a log line.
  static std::string Decode(std::string_view bytes, std::string_view charset = {});
};
