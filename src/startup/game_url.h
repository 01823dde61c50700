#pragma once

#include <chrono>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/routine.h"
#include "platform/engine/task.h"
#include "startup/game_url_texture.h"

// Asynchronous requests on the main thread over a list of mirror addresses, tried in order, each
// for at most TimeOut seconds of unscaled time. Each operation answers through a Task, completed in
// a later frame; dropping the GameURL aborts what is still running and its task answers none.
class GameURL {
 public:
  // Text fields in insertion order, each name once.
  using Fields = std::vector<std::pair<std::string, std::string>>;

  static constexpr int kPixelsPerUnit = 48;

  // `timeOut`: seconds an address may take; 0 or less: no limit of ours (the HTTP client's own
  // default limit still applies).
  explicit GameURL(int timeOut);
  ~GameURL();
  GameURL(const GameURL&) = delete;
  GameURL& operator=(const GameURL&) = delete;

  int TimeOut;
  // Server time of the last successful text request: its `Date` header, or the current time when
  // the header is missing or does not parse. kZeroDate before one.
  std::chrono::sys_seconds Date;
  Fields Forms;   // the query (GET) or the form (POST)
  Fields Header;  // request headers of GET and POST

  static constexpr std::chrono::sys_seconds kZeroDate{
      std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}};

  // A field with the value's text; false, with an error logged, when the name is already there.
  bool AddForm(const std::string& field, std::string_view value);
  bool AddForm(const std::string& field, const char* value);  // null: ""
  bool AddForm(const std::string& field, std::nullopt_t) { return AddForm(field, std::string_view{}); }
  template <typename T>
    requires std::is_arithmetic_v<T>
  bool AddForm(const std::string& field, T value) {
    return AddForm(field, std::string_view(fmt::to_string(value)));
  }
  bool AddHeader(const std::string& name, std::string_view value);

  // The body of the first address that answers with success (none when none does); sets Date.
  engine::Task<std::optional<std::string>> GetContents(std::vector<std::string> urls);
  // GetContents with the query of Forms appended and the headers of Header sent.
  engine::Task<std::optional<std::string>> GET(const std::string& url);
  engine::Task<std::optional<std::string>> GET(std::vector<std::string> urls);
  engine::Task<std::optional<std::string>> GET(std::initializer_list<std::string> urls);
  // A POST of Forms as a URL-encoded form, with the headers of Header.
  engine::Task<std::optional<std::string>> POST(const std::string& url);
  engine::Task<std::optional<std::string>> POST(std::vector<std::string> urls);
  engine::Task<std::optional<std::string>> POST(std::initializer_list<std::string> urls);
  // The first address whose body is a picture no larger than `maxSide` on a side: its Texture and,
  // unless OnlyTexture, a Sprite of the whole picture (pivot at the centre, kPixelsPerUnit). Both
  // empty when no address gave one.
  engine::Task<GameURLTexture> DownloadTexture(std::vector<std::string> urls, bool OnlyTexture, int maxSide);
  // DownloadTexture, none when no picture was obtained.
  engine::Task<std::optional<GameURLTexture>> GetTexture(std::vector<std::string> urls, bool OnlyTexture, int maxSide);

  // An HTTP date, or the current time (the run's clock) when the text does not parse.
  static std::chrono::sys_seconds DateParse(std::string_view text);
  // Bytes as UTF-8 text, UTF-8 unless a byte-order mark says otherwise.
  static std::string BytesToStringConverted(std::string_view bytes);

 private:
  struct Operation;
  engine::Task<std::optional<std::string>> TextOperation(std::shared_ptr<Operation> operation);
  void Begin(const std::shared_ptr<Operation>& operation);
  static engine::Routine MirrorLoop(std::shared_ptr<Operation> operation);
  std::string Query() const;
  std::string FormBody() const;

  std::vector<std::weak_ptr<Operation>> running_;
};
