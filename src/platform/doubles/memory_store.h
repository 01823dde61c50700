// The in-memory key/value store: the test double of SqliteStore, same rules.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/key_value_store.h"

namespace platform {

class MemoryStore final : public KeyValueStore {
 public:
  int GetInt(std::string_view key, int defaultValue = 0) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  std::vector<std::pair<std::string, std::string>> Entries() override;

  void RunTransaction(const std::function<void()>& writes) override;

  int writes = 0;  // Set and Delete calls, for tests
  // The keys written by the last outermost transaction, in order, for tests.
  std::vector<std::string> lastTransaction;

 private:
  void Wrote(std::string_view key);

  std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
  int transactionDepth_ = 0;
};

}  // namespace platform
