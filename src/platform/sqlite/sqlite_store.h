// The key/value store on one SQLite database file: WAL journal, synchronous=FULL, every Set/Delete committed
// before the call returns, prepared statements cached. A corrupt or unwritable file is logged and replaced
// by an in-memory database, so the game goes on (without saving) instead of crashing.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore final : public KeyValueStore {
 public:
  explicit SqliteStore(const std::filesystem::path& file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int GetInt(std::string_view key, int defaultValue = 0) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) override;
  void DeleteKey(std::string_view key) override;
  std::vector<std::pair<std::string, std::string>> Entries() override;
  void RunTransaction(const std::function<void()>& writes) override;

  // True when the file could not be used and the store lives in memory only.
  bool InMemory() const { return inMemory_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  bool OpenAt(const std::string& target);
  void Close();
  sqlite3_stmt* Statement(const char* sql);
  void LogError(const char* what);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  int transactionDepth_ = 0;
  bool inMemory_ = false;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace platform
