/*
 * Keeps words back to back in one string with their end offsets, and finds them by binary search.
 * Both append calls add bytes and ends, then rebuild the search order through Index. Contains
 * reads what Index left behind, so text_, ends_, order_ and sortedEnd_ have to change together. An
 * empty order_ tells it to search the list directly instead of through positions.
 */
#include "core/word_set.h"

#include <algorithm>
#include <numeric>

std::string_view WordSet::Word(std::size_t i) const {
  const std::uint32_t start = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(start, ends_[i] - start);
}

void WordSet::AppendLines(std::string text) {
  const std::size_t base = text_.size();
  if (text_.empty())
    text_ = std::move(text);
  else
    text_ += text;
  // A "\r\n" counts twice here, so the reserve may be larger than needed; the extra one is for the
  // last line.
  const auto breaks = std::count_if(text_.begin() + base, text_.end(), [](char c) { return c == '\n' || c == '\r'; });
  ends_.reserve(ends_.size() + static_cast<std::size_t>(breaks) + 1);
  // The line breaks are squeezed out in place, each line moving down over them.
  std::size_t write = base;
  // Offsets are the ones after squeezing: "ab\r\ncd" becomes "abcd" with ends 2 and 4. The target
  // lies before the source, which std::copy allows even when the two overlap.
  auto endWord = [this, &write](std::size_t from, std::size_t to) {
    if (write != from) std::copy(text_.begin() + from, text_.begin() + to, text_.begin() + write);
    write += to - from;
    ends_.push_back(static_cast<std::uint32_t>(write));
  };
  std::size_t start = base;
  for (std::size_t i = base; i < text_.size(); ++i) {
    if (text_[i] != '\r' && text_[i] != '\n') continue;
    endWord(start, i);
    if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
    start = i + 1;
  }
  endWord(start, text_.size());
  text_.resize(write);
  Index();
}

void WordSet::Append(const std::vector<std::string_view>& words) {
  for (std::string_view w : words) {
    text_ += w;
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
  }
  Index();
}

void WordSet::Index() {
  order_.clear();
  // Trailing empty words are left out, as they would sort first and make a sorted list look
  // unsorted: "a", "b", "" gives sortedEnd_ 2 and no index.
  sortedEnd_ = size();
  while (sortedEnd_ > 0 && Word(sortedEnd_ - 1).empty()) --sortedEnd_;
  bool sorted = true;
  for (std::size_t i = 1; i < sortedEnd_ && sorted; ++i) sorted = !(Word(i) < Word(i - 1));
  if (sorted) return;
  order_.resize(size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) { return Word(a) < Word(b); });
}

void WordSet::clear() {
  // Given back rather than kept: the list is loaded once, and a cleared one is not refilled soon.
  std::string().swap(text_);
  std::vector<std::uint32_t>().swap(ends_);
  std::vector<std::uint32_t>().swap(order_);
  sortedEnd_ = 0;
}

bool WordSet::Contains(std::string_view word) const {
  if (order_.empty()) {
    // The trailing empty words lie outside the range searched below, so they are answered for
    // here.
    if (word.empty() && sortedEnd_ < size()) return true;
    std::size_t low = 0, high = sortedEnd_;
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (Word(mid) < word)
        low = mid + 1;
      else
        high = mid;
    }
    return low < sortedEnd_ && Word(low) == word;
  }
  const auto at = std::lower_bound(order_.begin(), order_.end(), word,
                                   [this](std::uint32_t i, std::string_view w) { return Word(i) < w; });
  return at != order_.end() && Word(*at) == word;
}

std::vector<std::string> WordSet::words() const {
  std::vector<std::string> list;
  list.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) list.emplace_back(Word(i));
  return list;
}
