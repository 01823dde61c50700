// HTTP: a blocking GET for a background thread, and asynchronous GET, POST and picture downloads
// whose callbacks run only inside Poll(), which the game calls once per frame on the main thread.
// The libcurl implementation lives in curl/; a scripted double in doubles/.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Response headers in arrival order; names compared without regard to case.
class HttpHeaders {
 public:
  void Add(std::string name, std::string value) { entries_.emplace_back(std::move(name), std::move(value)); }
  void Clear() { entries_.clear(); }
  // The first header of that name (case-insensitive), or nothing.
  std::optional<std::string> Find(std::string_view name) const {
    for (const auto& [key, value] : entries_)
      if (EqualsNoCase(key, name)) return value;
    return std::nullopt;
  }
  bool Has(std::string_view name) const { return Find(name).has_value(); }
  const std::vector<std::pair<std::string, std::string>>& All() const { return entries_; }
  bool empty() const { return entries_.empty(); }

  static bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      char x = a[i], y = b[i];
      if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
      if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
      if (x != y) return false;
    }
    return true;
  }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

struct HttpResponse {
  bool ok = false;        // the transfer completed and the status is 2xx
  int status = 0;         // HTTP status; 0 when no answer arrived
  std::string body;       // the body (raw bytes for a picture download); kept for error statuses too
  HttpHeaders headers;    // headers of the final answer (after redirects)
  std::string error;      // empty when ok; otherwise why not ("HTTP 404", "Timeout was reached", ...)
};

struct HttpRequest {
  HttpRequest() = default;
  HttpRequest(std::string url_, std::vector<std::pair<std::string, std::string>> headers_ = {}, double timeout = 0)
      : url(std::move(url_)), headers(std::move(headers_)), timeoutSeconds(timeout) {}
  HttpRequest(const char* url_) : HttpRequest(std::string(url_)) {}

  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;  // request headers, sent in this order
  // Whole-request limit in seconds; 0 means the client's default (setting "http_default_timeout_seconds").
  double timeoutSeconds = 0;
  // A blocking GET stops soon after this turns true (from any thread) and fails with kCancelled,
  // so that its thread can be joined without waiting for a host that hangs.
  std::shared_ptr<std::atomic<bool>> cancel;

  bool Cancelled() const { return cancel && cancel->load(); }
  static constexpr const char* kCancelled = "cancelled";
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = std::uint64_t;

class HttpClient;

// A non-owning handle of one asynchronous request. A default handle (id 0) refers to nothing.
class HttpRequestHandle {
 public:
  HttpRequestHandle() = default;
  HttpRequestHandle(HttpClient* client, HttpRequestId id) : client_(client), id_(id) {}
  HttpRequestId Id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  inline bool Pending() const;
  inline void Abort() const;

 private:
  HttpClient* client_ = nullptr;
  HttpRequestId id_ = 0;
};

class HttpClient {
 public:
  static constexpr std::size_t kDefaultMaxBodyBytes = 8u * 1024u * 1024u;

  virtual ~HttpClient() = default;

  // Blocking GET, safe to call from any thread (never from the main thread in the game). Never throws.
  // Honours the request's cancel flag. The client waits in its destructor for blocking calls still
  // inside it, after cancelling them; the caller must not start one on a client being destroyed.
  virtual HttpResponse GetBlocking(const HttpRequest& request) = 0;

  // Asynchronous requests (main thread only). The callback runs exactly once inside a later Poll(),
  // unless the request is aborted first: an aborted request's callback never runs.
  virtual HttpRequestHandle Get(const HttpRequest& request, HttpCallback done) = 0;
  virtual HttpRequestHandle Post(const HttpRequest& request, std::string body, std::string contentType,
                                 HttpCallback done) = 0;
  // A picture download: the body holds the bytes, undecoded (decoding is the engine's job).
  virtual HttpRequestHandle Download(const HttpRequest& request, HttpCallback done) = 0;

  virtual void Abort(HttpRequestId id) = 0;
  virtual bool IsPending(HttpRequestId id) const = 0;
  // Advances the transfers and runs the callbacks of finished requests. Once per frame, main thread.
  virtual void Poll() = 0;
  // A request of either kind is in flight: the scripted driver then paces its frames to the wall
  // clock, so that a time limit of the game means real seconds of the network.
  virtual bool Busy() const = 0;

  // Offline: every request fails at once with an error (async ones at the next Poll).
  virtual void SetOffline(bool offline) = 0;
  virtual bool Offline() const = 0;
  // Bodies longer than this fail cleanly with an error.
  virtual void SetMaxBodyBytes(std::size_t bytes) = 0;
  virtual std::size_t MaxBodyBytes() const = 0;
};

inline bool HttpRequestHandle::Pending() const { return client_ && id_ && client_->IsPending(id_); }
inline void HttpRequestHandle::Abort() const {
  if (client_ && id_) client_->Abort(id_);
}

// An HTTP date (RFC 1123 and the other forms curl_getdate reads: a `Date` header) as Unix seconds (UTC),
// or nothing when it does not parse or lies outside IsSaneMoment (settings.h). Defined in curl/.
std::optional<std::int64_t> ParseHttpDate(std::string_view text);

}  // namespace platform
