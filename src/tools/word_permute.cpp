#include "tools/word_permute.h"

#include <spdlog/spdlog.h>

#include "core/program.h"
#include "platform/engine/utf8.h"

namespace {

struct Arranger {
  std::size_t length;
  std::vector<std::string> found;

  void Extend(const std::u32string& prefix, const std::u32string& remaining) {
    if (prefix.size() == length) {
      found.push_back(engine::utf8::Encode(prefix));
      return;
    }
    for (std::size_t i = 0; i < remaining.size(); ++i) {
      // A character equal to an earlier remaining one leads to arrangements already met, in the same
      // order: skipping it keeps the work to the arrangements there are.
      if (remaining.find(remaining[i]) < i) continue;
      std::u32string rest = remaining;
      rest.erase(i, 1);
      Extend(prefix + remaining[i], rest);
    }
  }
};

}  // namespace

std::vector<std::string> WordPermute::Arrangements(std::string_view word, int length) {
  if (length < 0) return {};
  Arranger arranger{static_cast<std::size_t>(length), {}};
  arranger.Extend({}, engine::utf8::Decode(word));
  return std::move(arranger.found);
}

void WordPermute::Start() {
  result = Arrangements(word, length);
  for (const std::string& arrangement : result) spdlog::info("{}", arrangement);
  spdlog::info("arrangements of {} characters: {}", length, result.size());
  for (int n = 3; n <= 7; ++n) spdlog::info("arrangements of {} characters: {}", n, Program::StringCount(word, n));
}
