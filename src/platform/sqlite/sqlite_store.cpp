/*
 * Keeps key/value pairs in one SQLite table and goes on working when the file does not. A set or
 * delete goes through Put to Apply; what the database refuses goes to pending_, which reads
 * consult before the table. Flush retries those writes as one transaction ahead of a newer write,
 * so an old value cannot overwrite a later one. RunTransaction also records its writes in
 * transactionWrites_, so that a failed group joins pending_ as a whole. The single connection is
 * opened without SQLite's own mutex, so calls from several threads must be serialised outside.
 */
#include "platform/sqlite/sqlite_store.h"

#include <sqlite3.h>
#include <spdlog/spdlog.h>

#include <system_error>
#include <utility>

namespace platform {

namespace {
// One row per key; `value` has no declared type, so it keeps the type it was written with (integer or text).
constexpr const char* kCreate = "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsert = "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kAll = "SELECT key, value FROM kv ORDER BY key";

// The length is passed because a string_view need not end in a zero byte, and SQLITE_TRANSIENT
// makes SQLite copy the bytes, so the view may end before the statement runs.
void BindKey(sqlite3_stmt* s, std::string_view key) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// The file as a URI that opens it without locks or shared memory, for a file nothing else changes.
std::string ImmutableUri(const std::string& file) {
  std::string uri = "file:";
  for (const char c : file) {
    if (c == '%' || c == '?' || c == '#') {
      constexpr char kHex[] = "0123456789ABCDEF";
      // These three characters have a meaning of their own in a URI, so they are percent-encoded:
      // "a#b.db" becomes "file:a%23b.db?immutable=1".
      uri += {'%', kHex[static_cast<unsigned char>(c) >> 4], kHex[c & 0xF]};
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

std::string ColumnText(sqlite3_stmt* s, int column) {
  // The text is fetched before its length: sqlite3_column_text may convert the value, so a stored
  // 42 becomes "42" and the byte count then fits that form. SQL NULL gives an empty string.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// Resets the statement when the scope ends, so the next use starts clean and no read lock is held.
struct Resetter {
  sqlite3_stmt* s;
  ~Resetter() {
    if (s) {
      sqlite3_reset(s);
      // sqlite3_reset keeps the bound values, so they are cleared separately.
      sqlite3_clear_bindings(s);
    }
  }
};
}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& file) : file_(file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) spdlog::error("[Store] cannot create the folder of {}: {}", file.string(), ec.message());
  // A failed OpenAt may leave a connection in db_, hence the Close before the second attempt,
  // which would otherwise overwrite the handle.
  if (!OpenAt(file.string())) {
    spdlog::error("[Store] cannot use {}; the store lives in memory for this run (nothing is saved)", file.string());
    Close();
    inMemory_ = true;
    if (!OpenAt(":memory:"))
      spdlog::critical("[Store] even the in-memory database failed");
    else
      CopyReadOnly(file.string());
  }
}

SqliteStore::~SqliteStore() {
  // Last chance for the kept writes, while the connection is still open. Only the keys of lost
  // writes are logged, not their values.
  if (!Flush()) {
    std::string keys;
    for (const auto& [key, write] : pending_) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    spdlog::error("[Store] {} writes never reached {}: {}", pending_.size(), file_.string(), keys);
  }
  Close();
}

void SqliteStore::Close() {
  // Statements go before their connection: sqlite3_close_v2 keeps a connection alive while any of
  // its statements is unfinalised. A second call finds nothing to do.
  for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
  statements_.clear();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteStore::LogError(const char* what) {
  spdlog::error("[Store] {} failed: {} ({})", what, db_ ? sqlite3_errmsg(db_) : "no database", file_.string());
}

// On false the handle may still be set, and the caller has to Close it. LogError relies on that to
// read SQLite's message.
bool SqliteStore::OpenAt(const std::string& target) {
  int rc = sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    LogError("open");
    return false;
  }
  // SQLite may open a write-protected file for reading only and still report success, so the mode
  // is asked for explicitly.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    spdlog::error("[Store] {} is read-only", target);
    return false;
  }
  // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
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
  // An in-memory database cannot use WAL, so the check below would reject the fallback itself.
  if (target != ":memory:") {
    // journal_mode answers the mode it set; anything but "wal" means the file is not usable as intended.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &s, nullptr) != SQLITE_OK ||
        sqlite3_step(s) != SQLITE_ROW) {
      sqlite3_finalize(s);
      LogError("journal_mode=WAL");
      return false;
    }
    // Copied before the finalize, which frees the text SQLite returned.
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
  // A sound database answers with the single row "ok"; otherwise the first row already describes a
  // problem, so one step is enough.
  std::string verdict = ColumnText(check, 0);
  sqlite3_finalize(check);
  if (verdict != "ok") {
    spdlog::error("[Store] quick_check: {}", verdict);
    return false;
  }
  return true;
}

// A file that can be read but not written still holds the player's game: it plays on from a copy.
// In a folder where nothing can be added the journal's shared memory cannot be made, and an ordinary
// read fails: the file is then read as one that nothing changes.
void SqliteStore::CopyReadOnly(const std::string& file) {
  std::error_code ec;
  // With the error code passed, a missing or unreachable path gives false instead of an exception,
  // and the store stays empty.
  if (!std::filesystem::is_regular_file(file, ec)) return;
  bool copied = false;
  const std::pair<std::string, int> sources[] = {{file, SQLITE_OPEN_READONLY},
                                                 {ImmutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}};
  // The ordinary read goes first because it respects other users of the file; the immutable one
  // takes no locks and is the last resort.
  for (const auto& [source, flags] : sources) {
    sqlite3* from = nullptr;
    if (sqlite3_open_v2(source.c_str(), &from, flags, nullptr) == SQLITE_OK) {
      sqlite3_backup* copy = sqlite3_backup_init(db_, "main", from, "main");
      // A step of -1 copies all pages in one call, and anything short of SQLITE_DONE is an
      // incomplete copy.
      copied = copy && sqlite3_backup_step(copy, -1) == SQLITE_DONE;
      // Finishing can report an error of its own. With a null backup it returns SQLITE_OK, but
      // copied is already false then.
      if (sqlite3_backup_finish(copy) != SQLITE_OK) copied = false;
    }
    // Also runs after a failed open, which can still leave a handle to release.
    sqlite3_close_v2(from);
    if (copied) break;
  }
  std::size_t rows = 0;
  if (copied) {
    // The copy must be a sound table of ours, or the run starts from nothing as before.
    sqlite3_stmt* check = nullptr;
    // A source without the kv table gets an empty one here, so the store's statements can be
    // prepared against the copy.
    copied = sqlite3_exec(db_, kCreate, nullptr, nullptr, nullptr) == SQLITE_OK &&
             sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
             sqlite3_step(check) == SQLITE_ROW && ColumnText(check, 0) == "ok";
    sqlite3_finalize(check);
    if (copied) rows = Entries().size();
  }
  if (copied) {
    spdlog::error("[Store] {} is only readable: its {} keys play on in memory, and nothing new is saved", file, rows);
    return;
  }
  // What a failed copy left behind is not the player's game.
  Close();
  // inMemory_ stays true from the constructor, so OnCannotSave still reports that nothing lasts.
  if (!OpenAt(":memory:")) spdlog::critical("[Store] even the in-memory database failed");
}

void SqliteStore::OnCannotSave(std::function<void()> tell) {
  tellCannotSave_ = std::move(tell);
  // The trouble may have begun in the constructor, before a callback could be registered, so the
  // present state is checked here.
  if (inMemory_ || !pending_.empty()) TellCannotSave();
}

void SqliteStore::TellCannotSave() {
  if (told_ || !tellCannotSave_) return;
  // Set before the call, so a callback that itself writes to the store cannot trigger a second
  // one. Without a callback told_ stays false and a later registration is still told.
  told_ = true;
  tellCannotSave_();
}

sqlite3_stmt* SqliteStore::Statement(const char* sql) {
  if (!db_) return nullptr;
  // The cache is keyed by the pointer, not the text, so callers pass the constants above. A failed
  // prepare is not cached and is tried again on the next use.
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

const SqliteStore::Write* SqliteStore::Pending(std::string_view key) const {
  // The writes of a transaction that failed are the newest: they are kept once it ends.
  if (transactionFailed_)
    for (auto it = transactionWrites_.rbegin(); it != transactionWrites_.rend(); ++it)
      if (it->first == key) return &it->second;
  const auto it = pending_.find(key);
  return it == pending_.end() ? nullptr : &it->second;
}

std::optional<SqliteStore::Write> SqliteStore::Read(std::string_view key) {
  if (const Write* pending = Pending(key)) {
    // A kept delete must hide the row still in the table, so the lookup ends here.
    if (pending->kind == Write::Kind::Delete) return std::nullopt;
    return *pending;
  }
  sqlite3_stmt* s = Statement(kSelect);
  if (!s) return std::nullopt;
  Resetter reset{s};
  BindKey(s, key);
  const int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) {
    // SQLITE_DONE only means no such key. A real read error is logged, but the caller sees it as a
    // missing key too.
    if (rc != SQLITE_DONE) LogError("read");
    return std::nullopt;
  }
  if (sqlite3_column_type(s, 0) == SQLITE_INTEGER) return Write{Write::Kind::Int, sqlite3_column_int64(s, 0), {}};
  return Write{Write::Kind::Text, 0, ColumnText(s, 0)};
}

int SqliteStore::GetInt(std::string_view key, int defaultValue) {
  const std::optional<Write> value = Read(key);
  if (!value) return defaultValue;
  if (value->kind == Write::Kind::Int) {
    // The column holds 64-bit integers: 3000000000 is above 2147483647, so it gives the default
    // instead of a wrapped number. The stored value is left as it is.
    if (value->number >= INT32_MIN && value->number <= INT32_MAX) return static_cast<int>(value->number);
    spdlog::warn("[Store] \"{}\" holds {} which is out of int range; default used", key, value->number);
    return defaultValue;
  }
  if (auto parsed = ParseStoredInt(value->text)) return *parsed;
  spdlog::warn("[Store] \"{}\" holds the text \"{}\" which is not a number; default {} used", key, value->text,
               defaultValue);
  return defaultValue;
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) {
  const std::optional<Write> value = Read(key);
  if (!value) return std::string(defaultValue);
  // An integer reads as its decimal text.
  return value->kind == Write::Kind::Int ? std::to_string(value->number) : value->text;
}

bool SqliteStore::HasKey(std::string_view key) { return Read(key).has_value(); }

void SqliteStore::SetInt(std::string_view key, int value) { Put(key, {Write::Kind::Int, value, {}}); }

void SqliteStore::SetString(std::string_view key, std::string_view value) {
  Put(key, {Write::Kind::Text, 0, std::string(value)});
}

void SqliteStore::DeleteKey(std::string_view key) { Put(key, {Write::Kind::Delete, 0, {}}); }

bool SqliteStore::Apply(std::string_view key, const Write& write) {
  sqlite3_stmt* s = Statement(write.kind == Write::Kind::Delete ? kDelete : kUpsert);
  if (!s) return false;
  Resetter reset{s};
  BindKey(s, key);
  // The kind of bind decides the stored type, since the column has none; Read later tells numbers
  // from text by it.
  if (write.kind == Write::Kind::Int)
    sqlite3_bind_int64(s, 2, write.number);
  else if (write.kind == Write::Kind::Text)
    sqlite3_bind_text(s, 2, write.text.data(), static_cast<int>(write.text.size()), SQLITE_TRANSIENT);
  // Deleting a key that is not there also ends in SQLITE_DONE and counts as success.
  if (sqlite3_step(s) == SQLITE_DONE) return true;
  LogError(write.kind == Write::Kind::Delete ? "delete" : "write");
  return false;
}

void SqliteStore::Put(std::string_view key, Write write) {
  if (transactionDepth_ > 0) {
    // Recorded even when it applies, because a failed commit rolls the table back and this list is
    // then the only copy.
    transactionWrites_.emplace_back(std::string(key), write);
    // After the first failure, or while older writes still wait, later ones are only recorded, so
    // the group is not half applied.
    if (!transactionFailed_ && (!pending_.empty() || !Apply(key, write))) transactionFailed_ = true;
    return;
  }
  // What waits goes first, and nothing goes past it.
  if (Flush() && Apply(key, write)) return;
  spdlog::error("[Store] \"{}\" is kept in memory until the file takes it", key);
  // One entry per key, the newest: two refused writes to the same key leave one to retry.
  pending_.insert_or_assign(std::string(key), std::move(write));
  TellCannotSave();
}

bool SqliteStore::Flush() {
  if (pending_.empty()) return true;
  // IMMEDIATE takes the write lock at the start, so a busy file fails here before anything is
  // applied.
  if (!db_ || sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  bool applied = true;
  for (const auto& [key, write] : pending_) {
    applied = Apply(key, write);
    if (!applied) break;
  }
  if (applied && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    spdlog::info("[Store] {} kept writes reached the file", pending_.size());
    // Cleared only after the commit. If the third of three writes fails, all three stay and are
    // tried again.
    pending_.clear();
    return true;
  }
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

std::vector<std::pair<std::string, std::string>> SqliteStore::Entries() {
  std::map<std::string, std::string> entries;
  sqlite3_stmt* s = Statement(kAll);
  if (s) {
    Resetter reset{s};
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) entries.emplace(ColumnText(s, 0), ColumnText(s, 1));
    if (rc != SQLITE_DONE) LogError("list");
  }
  const auto overlay = [&entries](const std::string& key, const Write& write) {
    if (write.kind == Write::Kind::Delete)
      entries.erase(key);
    else
      entries.insert_or_assign(key, write.kind == Write::Kind::Int ? std::to_string(write.number) : write.text);
  };
  // Overlaid from oldest to newest: with a=1 in the table, a=2 pending and a deleted in a failed
  // transaction, the result has no a.
  for (const auto& [key, write] : pending_) overlay(key, write);
  if (transactionFailed_)
    for (const auto& [key, write] : transactionWrites_) overlay(key, write);
  return {entries.begin(), entries.end()};
}

void SqliteStore::RunTransaction(const std::function<void()>& writes) {
  // A nested call joins the outer transaction: SQLite does not nest BEGIN, and the outer commit
  // decides for both.
  if (!db_ || transactionDepth_ > 0) {
    ++transactionDepth_;
    writes();
    --transactionDepth_;
    return;
  }
  // Older writes go first. If they still cannot, pending_ stays filled and Put makes this whole
  // group wait behind them.
  Flush();
  const bool begun = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!begun) LogError("begin");
  // Without a transaction the writes could land one without the other: they wait together instead.
  transactionFailed_ = !begun;
  ++transactionDepth_;
  writes();
  --transactionDepth_;
  bool committed = begun && !transactionFailed_;
  if (committed && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogError("commit");
    committed = false;
  }
  if (!committed) {
    if (begun) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Moved in the order they were made, so the last write to a key is the one kept.
    for (auto& [key, write] : transactionWrites_) pending_.insert_or_assign(key, std::move(write));
    if (!transactionWrites_.empty()) {
      spdlog::error("[Store] a transaction of {} writes is kept in memory until the file takes it",
                    transactionWrites_.size());
      TellCannotSave();
    }
  }
  transactionWrites_.clear();
  transactionFailed_ = false;
}

}  // namespace platform
