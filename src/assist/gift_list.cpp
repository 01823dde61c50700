/*
 * Reads numbers up to the first faulty item and groups them in threes, so "1,2,0,4,x" yields the
 * one entry {1, 2, 0} and the lone 4 is dropped.
 */
#include "assist/gift_list.h"

#include <exception>
#include <sstream>

std::vector<GiftEntry> ParseGiftList(const std::string& text) {
  std::vector<int> numbers;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    try {
      std::size_t used = 0;
      const int n = std::stoi(item, &used);
      // stoi would take "3a" as 3, so the item must be used up whole; empty or oversized items
      // throw and end the reading too.
      if (used != item.size()) break;
      numbers.push_back(n);
    } catch (const std::exception&) {
      break;
    }
  }
  std::vector<GiftEntry> entries;
  for (std::size_t i = 0; i + 2 < numbers.size(); i += 3) entries.push_back({numbers[i], numbers[i + 1], numbers[i + 2]});
  return entries;
}
