/*
 * Keeps each value in a map as either an int or a string, whichever kind was written last, and
 * converts when it is read as the other kind. Every set or delete goes through Wrote, which notes
 * the key if a transaction is open. Transactions only group this record: changes reach the map at
 * once and are not rolled back.
 */
#include "platform/doubles/memory_store.h"

#include <spdlog/spdlog.h>

namespace platform {

int MemoryStore::GetInt(std::string_view key, int defaultValue) {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  const auto& text = std::get<std::string>(it->second);
  // Text that parses as a number is returned as one, so a stored "42" reads as 42; other text
  // gives the default and a warning.
  if (auto parsed = ParseStoredInt(text)) return *parsed;
  spdlog::warn("[Store] \"{}\" holds the text \"{}\" which is not a number; default {} used", key, text, defaultValue);
  return defaultValue;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (const int* v = std::get_if<int>(&it->second)) return std::to_string(*v);
  return std::get<std::string>(it->second);
}

void MemoryStore::SetInt(std::string_view key, int value) {
  ++writes;
  Wrote(key);
  values_.insert_or_assign(std::string(key), value);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
  ++writes;
  Wrote(key);
  values_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryStore::HasKey(std::string_view key) { return values_.find(key) != values_.end(); }

void MemoryStore::DeleteKey(std::string_view key) {
  // Counted and noted even when the key is absent, since the call is what gets recorded.
  ++writes;
  Wrote(key);
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

std::vector<std::pair<std::string, std::string>> MemoryStore::Entries() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [key, value] : values_)
    out.emplace_back(key, std::holds_alternative<int>(value) ? std::to_string(std::get<int>(value))
                                                             : std::get<std::string>(value));
  return out;
}

void MemoryStore::RunTransaction(const std::function<void()>& writes) {
  // Only the outermost call clears the list. A nested call starts at depth 1, so its keys are
  // added to those of the transaction around it.
  if (transactionDepth_++ == 0) lastTransaction.clear();
  writes();
  --transactionDepth_;
}

void MemoryStore::Wrote(std::string_view key) {
  if (transactionDepth_ > 0) lastTransaction.emplace_back(key);
}

}  // namespace platform
