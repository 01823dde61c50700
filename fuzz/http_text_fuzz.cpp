// What a host answers: the first line stands for the Date header, the second for the Content-Type,
// the rest for the body, decoded as both HTTP clients decode it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_quiet.h"
#include "platform/http_client.h"
#include "startup/game_url.h"
#include "startup/http_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (QuietLog(), true);
  (void)quiet;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto line = [&input] {
    const std::size_t newline = input.find('\n');
    const std::string_view first = input.substr(0, newline);
    input = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    return first;
  };
  platform::ParseHttpDate(line());
  const std::string_view contentType = line();
  HttpText::Decode(input, HttpText::CharsetOf(contentType));
  GameURL::BytesToStringConverted(input);
  return 0;
}
