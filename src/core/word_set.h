#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A word list kept in its file order, with a look-up in logarithmic time: the list itself when it is
// sorted (the shipped list is), else a sorted index over it.
class WordSet {
 public:
  void Append(std::vector<std::string> words);
  void clear();
  bool Contains(std::string_view word) const;

  const std::vector<std::string>& words() const { return words_; }
  std::size_t size() const { return words_.size(); }
  bool empty() const { return words_.empty(); }

 private:
  std::vector<std::string> words_;
  // Positions of words_ in sorted order; empty while words_ is sorted.
  std::vector<std::uint32_t> order_;
};
