#include "core/word_set.h"

#include <algorithm>
#include <numeric>

void WordSet::Append(std::vector<std::string> words) {
  words_.insert(words_.end(), std::make_move_iterator(words.begin()), std::make_move_iterator(words.end()));
  order_.clear();
  if (std::is_sorted(words_.begin(), words_.end())) return;
  order_.resize(words_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) { return words_[a] < words_[b]; });
}

void WordSet::clear() {
  words_.clear();
  order_.clear();
}

bool WordSet::Contains(std::string_view word) const {
  if (order_.empty()) return std::binary_search(words_.begin(), words_.end(), word);
  const auto at = std::lower_bound(order_.begin(), order_.end(), word,
                                   [this](std::uint32_t i, std::string_view w) { return words_[i] < w; });
  return at != order_.end() && words_[*at] == word;
}
