/*
 * Runs HTTP requests over libcurl and reads the date texts that HTTP uses. A request lives in one
 * Transfer: Configure sets it up, curl's callbacks write into it, and Complete turns curl's result
 * into the response. Asynchronous requests pass from Start through the active map and the finished
 * list to their callback in Poll, while a blocking GET takes the same steps on its caller's stack.
 * Both kinds share the options, the offline flag, the body limit and the time of the last failure
 * to reach a host.
 */
#include "platform/curl/curl_http_client.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/settings.h"

namespace platform {

namespace {

// The year a date text writes in four digits, when it writes one.
std::optional<int> WrittenYear(std::string_view text) {
  for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
    const auto digit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    // Only a run of exactly four digits counts. In "06 Nov 1994 08:49:37" that is 1994, while
    // "19941106" yields nothing because each window of four touches a fifth digit.
    if ((i > 0 && digit(i - 1)) || !digit(i) || !digit(i + 1) || !digit(i + 2) || !digit(i + 3) || digit(i + 4)) continue;
    return std::stoi(std::string(text.substr(i, 4)));
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // curl_getdate needs a terminated string, which a string_view does not promise.
  std::string copy(text);
  time_t t = curl_getdate(copy.c_str(), nullptr);
  if (t == static_cast<time_t>(-1)) return std::nullopt;
  // curl reads a year such as 0001 as 2001: the year written must be the year read.
  const std::optional<int> written = WrittenYear(text);
  const std::tm read = [t] {
    std::tm utc{};
    gmtime_r(&t, &utc);
    return utc;
  }();
  // tm_year counts from 1900, so a date in 1994 reads as 94 and matches a written 1994. A text
  // without a four-digit year gets the range check alone.
  if (!IsSaneMoment(t) || (written && *written != read.tm_year + 1900)) {
    spdlog::warn("[Http] the date \"{}\" lies outside the years 1970 to 2999: not taken", text.substr(0, 64));
    return std::nullopt;
  }
  return static_cast<std::int64_t>(t);
}

namespace {

void GlobalInit() {
  static std::once_flag once;
  // curl's global set-up must come before its handles and, in older libcurl, must not run on two
  // threads at once; call_once lets clients be built on different threads.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

enum class Kind { Get, Post, Download };

// One request with all the memory curl points into while it runs: the error buffer, the POST body,
// the header list and the response. It must therefore stay at one address, which is why the
// containers hold it by unique_ptr and move only the pointer.
struct Transfer {
  HttpRequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string url;
  std::string postBody;
  HttpResponse response;
  HttpCallback done;
  std::size_t cap = 0;
  bool capExceeded = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle goes first because it still refers to the header list. An active transfer
    // must already have been taken out of its multi handle.
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
  }
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  // A body of exactly the cap still passes. With a cap of 10 and 8 bytes held, a piece of 2 is
  // appended and a piece of 3 stops the transfer.
  if (t->response.body.size() + n > t->cap) {
    t->capExceeded = true;
    return 0;  // makes curl stop with CURLE_WRITE_ERROR
  }
  t->response.body.append(data, n);
  return n;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  std::size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  // Header lines arrive one per call, status line included. Clearing on each status line leaves
  // the headers of the final answer alone in the response.
  if (line.rfind("HTTP/", 0) == 0) {
    t->response.headers.Clear();  // a new answer (after a redirect or a 100 Continue)
  } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    std::string_view name = line.substr(0, colon), value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    t->response.headers.Add(std::string(name), std::string(value));
  }
  // The full length goes back even though the line was trimmed or skipped, since curl takes any
  // other count as a failure.
  return n;
}

// Rounds to the nearest millisecond: 0.0126 s becomes 12.6 + 0.5 = 13.1, cut to 13.
long Millis(double seconds) { return static_cast<long>(seconds * 1000.0 + 0.5); }

}  // namespace

// The atomics and the members tied to blockingMutex are shared with threads inside GetBlocking.
// The multi handle, nextId and the three containers have no lock, so the asynchronous calls and
// Poll belong on one thread.
struct CurlHttpClient::Impl {
  Options options;
  std::atomic<bool> offline{false};
  std::atomic<std::size_t> maxBody{kDefaultMaxBodyBytes};
  CURLM* multi = nullptr;
  // Starts at 1 because Abort uses id 0 to mark a finished transfer that must not be delivered.
  HttpRequestId nextId = 1;
  std::map<HttpRequestId, std::unique_ptr<Transfer>> active;   // in the multi handle
  std::vector<std::unique_ptr<Transfer>> finished;             // awaiting their callback in Poll
  std::set<HttpRequestId> abortedWhileDelivering;

  // Blocking GETs still running on other threads; the destructor cancels them and waits.
  std::mutex blockingMutex;
  std::condition_variable blockingLeft;
  int blockingInFlight = 0;
  std::atomic<bool> closing{false};

  // When the last request that ended found no host at all (steady clock, seconds), or 0 after an
  // answer: what the device reports as the network.
  std::atomic<double> unreachableSince{0};
  void NoteReach(const HttpResponse& response) {
    // Any status counts as reached, even if the transfer failed later, for example on a body over
    // the limit. A repeated failure moves the time forward, so it marks the latest one.
    if (response.status != 0) {
      unreachableSince = 0;
    } else if (!response.error.empty() && response.error != HttpRequest::kCancelled && response.error != "offline") {
      unreachableSince = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
  }

  // Prepares an easy handle; false (and response.error set) when curl refuses the request.
  bool Configure(Transfer& t, const HttpRequest& request, Kind kind, const std::string& contentType) {
    t.url = request.url;
    // The limit is taken once here, so a later SetMaxBodyBytes leaves this request as it is.
    t.cap = maxBody.load();
    t.easy = curl_easy_init();
    if (!t.easy) {
      t.response.error = "curl_easy_init failed";
      return false;
    }
    CURL* e = t.easy;
    double total = request.timeoutSeconds > 0 ? request.timeoutSeconds : options.defaultTimeoutSeconds;
    // With the default limits of 30 and 15 seconds, a request giving 5 gets 5 for both, and one
    // giving none gets 30 in total and 15 to connect.
    double connect = std::min(options.connectTimeoutSeconds, total > 0 ? total : options.connectTimeoutSeconds);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // Keeps curl from using signals for its timeouts, which would not be sound with transfers on
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two schemes, so an answer cannot send the client on to a file
    // or another protocol.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
    if (total > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(total));
    if (connect > 0) curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(connect));
    // Stops early when the server declares too large a size; OnBody catches the bodies whose size
    // was not announced.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.cap));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    bool hasAccept = false;
    for (const auto& [name, value] : request.headers) {
      if (HttpHeaders::EqualsNoCase(name, "Accept")) hasAccept = true;
      t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
    }
    if (kind == Kind::Download && !hasAccept) t.headerList = curl_slist_append(t.headerList, "Accept: image/*");
    if (kind == Kind::Post) {
      t.headerList = curl_slist_append(t.headerList, ("Content-Type: " + contentType).c_str());
      // A header name with nothing after the colon removes that header. Without this, curl may
      // announce a larger body with "Expect: 100-continue" and wait for the server's consent
      // before sending it.
      t.headerList = curl_slist_append(t.headerList, "Expect:");
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // curl keeps this pointer and does not copy the bytes, so postBody must not change until the
      // transfer is over.
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    if (t.headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    // curl copies the text here without checking its syntax; a malformed URL fails later, in the
    // transfer itself.
    CURLcode rc = curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    if (rc != CURLE_OK) {
      t.response.error = curl_easy_strerror(rc);
      return false;
    }
    return true;
  }

  // Fills in the response once curl has ended the transfer. The status is read before the result
  // code, so a transfer that broke off after the headers still shows the status it got. A
  // completed answer outside 200 to 299, such as 404, is not ok and has the error "HTTP 404", but
  // keeps its body.
  static void Complete(Transfer& t, CURLcode rc) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = static_cast<int>(status);
    if (rc == CURLE_OK) {
      t.response.ok = status >= 200 && status < 300;
      if (!t.response.ok) t.response.error = "HTTP " + std::to_string(status);
      return;
    }
    t.response.ok = false;
    // OnBody's refusal reaches this point as a plain write error; the flag tells it apart from
    // other failures.
    if (t.capExceeded || rc == CURLE_FILESIZE_EXCEEDED) {
      t.response.error = "body larger than " + std::to_string(t.cap) + " bytes";
      t.response.body.clear();
    } else {
      t.response.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(rc));
    }
  }

  // Queues a request without any network traffic; that begins in the next Poll. A request that
  // fails here goes into the finished list instead of calling back at once, so the caller has its
  // handle before the callback runs.
  HttpRequestHandle Start(CurlHttpClient* self, const HttpRequest& request, Kind kind, std::string body,
                          std::string contentType, HttpCallback done) {
    auto t = std::make_unique<Transfer>();
    t->id = nextId++;
    t->done = std::move(done);
    t->postBody = std::move(body);
    HttpRequestHandle handle(self, t->id);
    if (offline.load()) {
      t->url = request.url;
      t->response.error = "offline";
      finished.push_back(std::move(t));
      return handle;
    }
    if (!Configure(*t, request, kind, contentType)) {
      spdlog::warn("[Http] request to {} refused: {}", request.url, t->response.error);
      finished.push_back(std::move(t));
      return handle;
    }
    CURLMcode mc = curl_multi_add_handle(multi, t->easy);
    if (mc != CURLM_OK) {
      t->response.error = curl_multi_strerror(mc);
      finished.push_back(std::move(t));
      return handle;
    }
    active.emplace(t->id, std::move(t));
    return handle;
  }
};

CurlHttpClient::Options CurlHttpClient::OptionsFrom(const BuildSettings& settings) {
  Options o;
  // The floor of 1 also stops a negative setting from turning into a huge unsigned limit.
  o.maxBodyBytes = static_cast<std::size_t>(
      std::max<std::int64_t>(1, settings.GetInt64("http_max_body_bytes", static_cast<std::int64_t>(o.maxBodyBytes))));
  o.defaultTimeoutSeconds = settings.GetDouble("http_default_timeout_seconds", o.defaultTimeoutSeconds);
  o.connectTimeoutSeconds = settings.GetDouble("http_connect_timeout_seconds", o.connectTimeoutSeconds);
  o.offline = settings.GetBool("offline", false);
  return o;
}

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->options = std::move(options);
  impl_->offline = impl_->options.offline;
  impl_->maxBody = impl_->options.maxBodyBytes;
  impl_->multi = curl_multi_init();
  if (!impl_->multi) spdlog::critical("[Http] curl_multi_init failed");
}

CurlHttpClient::~CurlHttpClient() {
  {
    // Set before the wait, so that blocking GETs see it at their next check and leave; otherwise
    // the wait could last as long as their timeouts.
    impl_->closing = true;
    std::unique_lock lock(impl_->blockingMutex);
    impl_->blockingLeft.wait(lock, [this] { return impl_->blockingInFlight == 0; });
  }
  // Easy handles must leave the multi handle before they are freed, and the multi handle goes
  // last. Callbacks not yet delivered are dropped without being called.
  for (auto& [id, t] : impl_->active) curl_multi_remove_handle(impl_->multi, t->easy);
  impl_->active.clear();
  impl_->finished.clear();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

namespace {

// Counts a blocking GET in, and out when it leaves; its last touch of the client is the count.
class BlockingScope {
 public:
  BlockingScope(std::mutex& mutex, std::condition_variable& left, int& count)
      : mutex_(mutex), left_(left), count_(count) {
    std::lock_guard lock(mutex_);
    ++count_;
  }
  ~BlockingScope() {
    std::lock_guard lock(mutex_);
    --count_;
    // Notifying under the lock keeps the client's destructor from waking and destroying the
    // condition variable while this call still uses it.
    left_.notify_all();
  }

 private:
  std::mutex& mutex_;
  std::condition_variable& left_;
  int& count_;
};

// How often a blocking GET looks at its cancel flag while the socket is quiet.
constexpr int kCancelCheckMillis = 50;

}  // namespace

bool CurlHttpClient::HostsReachable(double withinSeconds) const {
  const double since = impl_->unreachableSince.load();
  if (since == 0) return true;
  const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  // With a limit of 60, a failure at second 100 gives false at 150 and true again at 161.
  return now - since > withinSeconds;
}

bool CurlHttpClient::Busy() const {
  std::lock_guard lock(impl_->blockingMutex);
  // The lock covers the count only; the active map is read as its own thread sees it.
  return impl_->blockingInFlight > 0 || !impl_->active.empty();
}

HttpResponse CurlHttpClient::GetBlocking(const HttpRequest& request) {
  // Declared before the scope, so it is destroyed after the count has dropped. That is sound
  // because its clean-up touches nothing of the client.
  Transfer t;
  BlockingScope scope(impl_->blockingMutex, impl_->blockingLeft, impl_->blockingInFlight);
  auto cancelled = [&] { return request.Cancelled() || impl_->closing.load(); };
  if (impl_->offline.load()) {
    t.response.error = "offline";
    return t.response;
  }
  if (cancelled()) {
    t.response.error = HttpRequest::kCancelled;
    return t.response;
  }
  if (!impl_->Configure(t, request, Kind::Get, {})) return t.response;
  // A multi handle of its own rather than curl_easy_perform, so that a cancel is seen within
  // kCancelCheckMillis even while a host accepts and never answers.
  CURLM* multi = curl_multi_init();
  if (!multi) {
    t.response.error = "curl_multi_init failed";
    return t.response;
  }
  curl_multi_add_handle(multi, t.easy);
  CURLcode rc = CURLE_OK;
  bool done = false, stopped = false;
  while (!done) {
    int running = 0;
    CURLMcode mc = curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
      if (msg->msg == CURLMSG_DONE) rc = msg->data.result, done = true;
    if (done) break;
    // No transfer running and no result message would otherwise leave the loop turning for ever.
    if (mc != CURLM_OK || running == 0) {
      t.response.error = mc != CURLM_OK ? curl_multi_strerror(mc) : "transfer ended without a result";
      stopped = true;
      break;
    }
    if (cancelled()) {
      t.response.error = HttpRequest::kCancelled;
      stopped = true;
      break;
    }
    // Returns early on socket activity, so an answer is not delayed by the interval.
    curl_multi_poll(multi, nullptr, 0, kCancelCheckMillis, nullptr);
  }
  // A cancelled request does not wait for a name look-up still running: its thread is left to end alone.
  if (stopped) curl_easy_setopt(t.easy, CURLOPT_QUICK_EXIT, 1L);
  curl_multi_remove_handle(multi, t.easy);
  curl_multi_cleanup(multi);
  // A stopped request skips Complete and NoteReach: its status stays 0, and a cancel says nothing
  // about whether hosts can be reached.
  if (stopped) {
    t.response.body.clear();
    return std::move(t.response);
  }
  Impl::Complete(t, rc);
  impl_->NoteReach(t.response);
  return std::move(t.response);
}

HttpRequestHandle CurlHttpClient::Get(const HttpRequest& request, HttpCallback done) {
  return impl_->Start(this, request, Kind::Get, {}, {}, std::move(done));
}

HttpRequestHandle CurlHttpClient::Post(const HttpRequest& request, std::string body, std::string contentType,
                                       HttpCallback done) {
  if (contentType.empty()) contentType = "application/x-www-form-urlencoded";
  return impl_->Start(this, request, Kind::Post, std::move(body), std::move(contentType), std::move(done));
}

HttpRequestHandle CurlHttpClient::Download(const HttpRequest& request, HttpCallback done) {
  return impl_->Start(this, request, Kind::Download, {}, {}, std::move(done));
}

// After this the callback does not run. An active transfer is destroyed at once, while a finished
// one stays in the list with id 0, which Poll and PendingCount pass over.
void CurlHttpClient::Abort(HttpRequestId id) {
  if (auto it = impl_->active.find(id); it != impl_->active.end()) {
    curl_multi_remove_handle(impl_->multi, it->second->easy);
    impl_->active.erase(it);
    return;
  }
  auto& f = impl_->finished;
  auto it = std::find_if(f.begin(), f.end(), [&](const auto& t) { return t && t->id == id; });
  if (it != f.end()) (*it)->done = nullptr, (*it)->id = 0;
  // An id found in neither list may sit in the batch Poll is delivering now, when one callback
  // aborts another request; Poll looks here before each call.
  impl_->abortedWhileDelivering.insert(id);
}

bool CurlHttpClient::IsPending(HttpRequestId id) const {
  if (impl_->active.count(id)) return true;
  for (const auto& t : impl_->finished)
    if (t && t->id == id) return true;
  return false;
}

std::size_t CurlHttpClient::PendingCount() const {
  std::size_t n = impl_->active.size();
  for (const auto& t : impl_->finished)
    if (t && t->id) ++n;
  return n;
}

// Advances the active transfers without waiting, moves those that ended to the finished list, then
// delivers that list. It must be called regularly, since asynchronous requests make no progress
// outside it.
void CurlHttpClient::Poll() {
  Impl& m = *impl_;
  if (!m.active.empty()) {
    int running = 0;
    curl_multi_perform(m.multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* raw = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      // Read before the handle is removed, because curl's message is no longer valid after that.
      CURLcode rc = msg->data.result;
      curl_multi_remove_handle(m.multi, msg->easy_handle);
      if (!raw) continue;
      auto it = m.active.find(raw->id);
      if (it == m.active.end()) continue;
      Impl::Complete(*it->second, rc);
      m.NoteReach(it->second->response);
      m.finished.push_back(std::move(it->second));
      m.active.erase(it);
    }
  }
  if (m.finished.empty()) return;
  // Callbacks may start or abort requests; take this frame's batch first.
  std::vector<std::unique_ptr<Transfer>> batch;
  // A callback that starts a request refused at once adds to the emptied list, not the one being
  // walked, and the refusal is delivered by the next Poll.
  batch.swap(m.finished);
  m.abortedWhileDelivering.clear();
  for (auto& t : batch) {
    if (!t->id || m.abortedWhileDelivering.count(t->id)) continue;
    if (!t->response.ok) spdlog::debug("[Http] {} failed: {}", t->url, t->response.error);
    HttpCallback done = std::move(t->done);
    HttpResponse response = std::move(t->response);
    // The transfer and its curl handle are gone before the callback runs, so the callback works on
    // local values and may abort even its own id.
    t.reset();
    if (done) done(response);
  }
}

// Affects requests started from now on; those already running go on to their end.
void CurlHttpClient::SetOffline(bool offline) { impl_->offline = offline; }
bool CurlHttpClient::Offline() const { return impl_->offline.load(); }
void CurlHttpClient::SetMaxBodyBytes(std::size_t bytes) { impl_->maxBody = std::max<std::size_t>(bytes, 1); }
std::size_t CurlHttpClient::MaxBodyBytes() const { return impl_->maxBody.load(); }

}  // namespace platform
