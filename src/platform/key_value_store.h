// The persistent key/value store: integer and text values, like a game engine's player-prefs.
// Game code includes only this header; the SQLite implementation lives in sqlite/.
#pragma once

#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // A key holds one value, an int or a text. GetInt of a text that is a decimal integer gives that number;
  // of any other text, the default (and a log line). GetString of an int gives its decimal text.
  virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
  // Every write is durable when the call returns; writing one type over the other replaces the value.
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Every key with its value as text, sorted by key (byte order): the driver's snapshot.
  virtual std::vector<std::pair<std::string, std::string>> Entries() = 0;
  // Runs `writes` so that a stop at any moment keeps all of them or none: a reward and the mark that
  // it was taken. Nested calls join the outer one.
  virtual void RunTransaction(const std::function<void()>& writes) { writes(); }
};

// The whole text as a decimal int (optional sign, no spaces, within int range), else nothing.
inline std::optional<int> ParseStoredInt(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace platform
