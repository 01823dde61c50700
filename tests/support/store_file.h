// The game's store file (SQLite) seen from a test: writing keys around the game, and checking it.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace niso_test {

// Writes keys into a data folder's store the way the game keeps them: numbers as integers, other
// values as text, byte for byte (so a test can plant text that is not UTF-8).
inline bool WriteKeys(const std::filesystem::path& data, const nlohmann::json& keys) {
  std::filesystem::create_directories(data);
  sqlite3* db = nullptr;
  bool ok = sqlite3_open((data / "niso.db").c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_stmt* put = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv (key, value) VALUES (?1, ?2)", -1, &put, nullptr) ==
                 SQLITE_OK;
  for (auto it = keys.begin(); ok && it != keys.end(); ++it) {
    sqlite3_bind_text(put, 1, it.key().c_str(), -1, SQLITE_TRANSIENT);
    if (it->is_number_integer()) {
      sqlite3_bind_int64(put, 2, it->get<long long>());
    } else {
      const std::string& text = it->get_ref<const std::string&>();
      sqlite3_bind_text(put, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    ok = sqlite3_step(put) == SQLITE_DONE;
    sqlite3_reset(put);
  }
  sqlite3_finalize(put);
  sqlite3_close(db);
  return ok;
}

// The saved mark of a player who has answered the welcome dialog that the source tree's server files
// turn on: flows about something else start with it, so that the dialog does not cover their screen.
inline nlohmann::json WelcomeRead(const std::filesystem::path& source) {
  std::ifstream in(source / "server/niso/niso_bazaar.json");
  const nlohmann::json served = nlohmann::json::parse(in, nullptr, false);
  return {{"DialogServer", served.is_object() ? served["new_message"].value("start_date", "") : ""}};
}

// SQLite's own integrity check of the store.
inline bool IntegrityOk(const std::filesystem::path& db) {
  sqlite3* handle = nullptr;
  if (sqlite3_open(db.c_str(), &handle) != SQLITE_OK) return false;
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &statement, nullptr);
  const bool ok = sqlite3_step(statement) == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) == "ok";
  sqlite3_finalize(statement);
  sqlite3_close(handle);
  return ok;
}

}  // namespace niso_test
