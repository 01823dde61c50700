#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A word list kept in its file order, with a look-up in logarithmic time: the list itself when it is
// sorted (the shipped list is), else a sorted index over it. The words lie end to end in one text,
// so that a list of 300,000 costs little more than its file.
class WordSet {
 public:
  // Each line of `text` is a word: lines end at every "\r\n", "\r" or "\n", and a text ending in a
  // line break ends with one empty word. The text becomes the list's own, without a copy.
  void AppendLines(std::string text);
  void Append(const std::vector<std::string_view>& words);
  void clear();
  bool Contains(std::string_view word) const;

  // A copy of the list, in order.
  std::vector<std::string> words() const;
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }

 private:
  std::string_view Word(std::size_t i) const;
  void Index();

  std::string text_;
  // Where each word ends in text_; it starts where the one before ends.
  std::vector<std::uint32_t> ends_;
  // Positions of the words in sorted order; empty while the list is sorted up to its trailing
  // empty words (a text that ends in a line break), which end at sortedEnd_.
  std::vector<std::uint32_t> order_;
  std::size_t sortedEnd_ = 0;
};
