#include "platform/sqlite/sqlite_store.h"

#include <sqlite3.h>
#include <spdlog/spdlog.h>

#include <system_error>

namespace platform {

namespace {
// One row per key; `value` has no declared type, so it keeps the type it was written with (integer or text).
constexpr const char* kCreate = "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsert = "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kAll = "SELECT key, value FROM kv ORDER BY key";

void BindKey(sqlite3_stmt* s, std::string_view key) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Resets the statement when the scope ends, so the next use starts clean and no read lock is held.
struct Resetter {
  sqlite3_stmt* s;
  ~Resetter() {
    if (s) {
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  }
};
}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file) : file_(file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) spdlog::error("[Store] cannot create the folder of {}: {}", file.string(), ec.message());
  if (!OpenAt(file.string())) {
    spdlog::error("[Store] cannot use {}; the store lives in memory for this run (nothing is saved)", file.string());
    Close();
    inMemory_ = true;
    if (!OpenAt(":memory:")) spdlog::critical("[Store] even the in-memory database failed");
  }
}

SqliteStore::~SqliteStore() { Close(); }

void SqliteStore::Close() {
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteStore::LogError(const char* what) {
  spdlog::error("[Store] {} failed: {} ({})", what, db_ ? sqlite3_errmsg(db_) : "no database", file_.string());
}

bool SqliteStore::OpenAt(const std::string& target) {
  int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    LogError("open");
    return false;
  }
  if (sqlite3_db_readonly(db_, "main") == 1) {
    spdlog::error("[Store] {} is read-only", target);
    return false;
  }
  sqlite3_busy_timeout(db_, 5000);
  auto exec = [&](const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      spdlog::error("[Store] \"{}\" failed: {}", sql, err ? err : "?");
      sqlite3_free(err);
      return false;
    }
    return true;
  };
  if (target != ":memory:") {
    // journal_mode answers the mode it set; anything but "wal" means the file is not usable as intended.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &s, nullptr) != SQLITE_OK ||
        sqlite3_step(s) != SQLITE_ROW) {
      sqlite3_finalize(s);
      LogError("journal_mode=WAL");
      return false;
    }
    std::string mode = ColumnText(s, 0);
    sqlite3_finalize(s);
    if (mode != "wal") {
      spdlog::error("[Store] journal mode is \"{}\", not wal", mode);
      return false;
    }
  }
  if (!exec("PRAGMA synchronous=FULL") || !exec(kCreate)) return false;
  // Reads every page of the table once, so a damaged file is found now rather than on some later read.
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK ||
      sqlite3_step(check) != SQLITE_ROW) {
    sqlite3_finalize(check);
    LogError("quick_check");
    return false;
  }
  std::string verdict = ColumnText(check, 0);
  sqlite3_finalize(check);
  if (verdict != "ok") {
    spdlog::error("[Store] quick_check: {}", verdict);
    return false;
  }
  return true;
}

sqlite3_stmt* SqliteStore::Statement(const char* sql) {
  if (!db_) return nullptr;
  auto it = statements_.find(sql);
  if (it != statements_.end()) return it->second;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    LogError("prepare");
    return nullptr;
  }
  statements_.emplace(sql, s);
  return s;
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) {
  sqlite3_stmt* s = Statement(kSelect);
  if (!s) return defaultValue;
  Resetter reset{s};
  BindKey(s, key);
  int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return defaultValue;
  if (rc != SQLITE_ROW) {
    LogError("read");
    return defaultValue;
  }
  if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(s, 0);
    if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    spdlog::warn("[Store] \"{}\" holds {} which is out of int range; default used", key, v);
    return defaultValue;
  }
  std::string text = ColumnText(s, 0);
  if (auto parsed = ParseStoredInt(text)) return *parsed;
  spdlog::warn("[Store] \"{}\" holds the text \"{}\" which is not a number; default {} used", key, text, defaultValue);
  return defaultValue;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) {
  sqlite3_stmt* s = Statement(kSelect);
  if (!s) return std::string(defaultValue);
  Resetter reset{s};
  BindKey(s, key);
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return ColumnText(s, 0);  // an integer reads as its decimal text
  if (rc != SQLITE_DONE) LogError("read");
  return std::string(defaultValue);
}

void SqliteStore::SetInt(std::string_view key, int value) {
  sqlite3_stmt* s = Statement(kUpsert);
  if (!s) return;
  Resetter reset{s};
  BindKey(s, key);
  sqlite3_bind_int64(s, 2, value);
  if (sqlite3_step(s) != SQLITE_DONE) LogError("write");
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* s = Statement(kUpsert);
  if (!s) return;
  Resetter reset{s};
  BindKey(s, key);
  sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(s) != SQLITE_DONE) LogError("write");
}

bool SqliteStore::HasKey(std::string_view key) {
  sqlite3_stmt* s = Statement(kSelect);
  if (!s) return false;
  Resetter reset{s};
  BindKey(s, key);
  int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogError("read");
  return rc == SQLITE_ROW;
}

void SqliteStore::DeleteKey(std::string_view key) {
  sqlite3_stmt* s = Statement(kDelete);
  if (!s) return;
  Resetter reset{s};
  BindKey(s, key);
  if (sqlite3_step(s) != SQLITE_DONE) LogError("delete");
}

std::vector<std::pair<std::string, std::string>> SqliteStore::Entries() {
  std::vector<std::pair<std::string, std::string>> out;
  sqlite3_stmt* s = Statement(kAll);
  if (!s) return out;
  Resetter reset{s};
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) out.emplace_back(ColumnText(s, 0), ColumnText(s, 1));
  if (rc != SQLITE_DONE) LogError("list");
  return out;
}

void SqliteStore::RunTransaction(const std::function<void()>& writes) {
  if (!db_ || transactionDepth_ > 0) {
    ++transactionDepth_;
    writes();
    --transactionDepth_;
    return;
  }
  const bool begun = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!begun) LogError("begin");
  ++transactionDepth_;
  writes();
  --transactionDepth_;
  if (begun && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogError("commit");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

}  // namespace platform
