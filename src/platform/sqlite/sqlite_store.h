// The key/value store on one SQLite database file: WAL journal, synchronous=FULL, every Set/Delete committed
// before the call returns, prepared statements cached. A corrupt or unwritable file is logged and replaced
// by an in-memory database, so the game goes on (without saving) instead of crashing; a file that can
// only be read is copied into it first. A write the file refuses (a full disk) is kept and tried again
// with the next write, and reads see it meanwhile.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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
  // Writes the file refused, kept until a later write takes them.
  std::size_t PendingWrites() const { return pending_.size(); }
  const std::filesystem::path& File() const { return file_; }

  // `tell` runs once, the first time the store knows that what the game saves does not last: at once
  // when the store lives in memory, else at the first write the file refuses.
  void OnCannotSave(std::function<void()> tell);

 private:
  // One write: a number, a text, or the key deleted.
  struct Write {
    enum class Kind { Int, Text, Delete } kind;
    long long number = 0;
    std::string text;
  };

  bool OpenAt(const std::string& target);
  void CopyReadOnly(const std::string& file);
  void Close();
  sqlite3_stmt* Statement(const char* sql);
  void LogError(const char* what);
  // Applies one write to the database; false when it did not take.
  bool Apply(std::string_view key, const Write& write);
  // The pending writes and then `write`, or every one kept for later.
  void Put(std::string_view key, Write write);
  // The pending writes in one transaction; true when none is left.
  bool Flush();
  void TellCannotSave();
  const Write* Pending(std::string_view key) const;
  // The value under the key: a kept write, else the database's.
  std::optional<Write> Read(std::string_view key);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  int transactionDepth_ = 0;
  bool inMemory_ = false;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
  std::map<std::string, Write, std::less<>> pending_;
  // The writes of the open transaction, kept for a retry when its commit fails.
  std::vector<std::pair<std::string, Write>> transactionWrites_;
  bool transactionFailed_ = false;
  std::function<void()> tellCannotSave_;
  bool told_ = false;
};

}  // namespace platform
