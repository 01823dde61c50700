// A scripted HTTP client: responses per URL, a record of every request, callbacks delivered in Poll().
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/http_client.h"

namespace platform {

class FakeHttpClient final : public HttpClient {
 public:
  FakeHttpClient() = default;
  // Cancels held blocking requests and waits for their threads to leave, as the real client does.
  ~FakeHttpClient() override;

  struct Recorded {
    std::string method;  // "GET", "POST", "DOWNLOAD", "GET_BLOCKING"
    HttpRequest request;
    std::string body;
    std::string contentType;
  };

  // Every request for `url` answers `response` (after `delayPolls` further Poll calls, for async ones).
  void Script(const std::string& url, HttpResponse response, int delayPolls = 0);
  // Convenience: a 200 answer with this body and headers.
  void ScriptOk(const std::string& url, std::string body, HttpHeaders headers = {}, int delayPolls = 0);
  void ScriptFailure(const std::string& url, std::string error, int delayPolls = 0);
  // One-shot answers for `url`, used before the standing script (in order).
  void ScriptOnce(const std::string& url, HttpResponse response, int delayPolls = 0);
  // An async request for this url never finishes (until aborted): for time-limit tests.
  void ScriptHang(const std::string& url);
  // Blocking requests for `url` wait until released (then answer the script) or cancelled (then fail
  // with HttpRequest::kCancelled): a host that answers late, or never.
  void HoldBlocking(const std::string& url);
  void ReleaseBlocking(const std::string& url);
  // Blocking requests waiting on a hold now.
  int HeldCount() const;
  void ClearScripts();

  std::vector<Recorded> Requests() const;
  // How many requests of any kind went to `url`.
  int RequestsFor(const std::string& url) const;
  void ClearRequests();

  HttpResponse GetBlocking(const HttpRequest& request) override;
  HttpRequestHandle Get(const HttpRequest& request, HttpCallback done) override;
  HttpRequestHandle Post(const HttpRequest& request, std::string body, std::string contentType,
                         HttpCallback done) override;
  HttpRequestHandle Download(const HttpRequest& request, HttpCallback done) override;
  void Abort(HttpRequestId id) override;
  bool IsPending(HttpRequestId id) const override;
  void Poll() override;
  bool Busy() const override;
  void SetOffline(bool offline) override;
  bool Offline() const override;
  void SetMaxBodyBytes(std::size_t bytes) override;
  std::size_t MaxBodyBytes() const override;

  std::size_t PendingCount() const { return pending_.size(); }
  int aborts = 0;

 private:
  struct Scripted {
    HttpResponse response;
    int delayPolls = 0;
    bool hang = false;
  };
  struct Pending {
    HttpRequestId id;
    Scripted answer;
    HttpCallback done;
  };
  Scripted Answer(const std::string& url);  // holds mutex_
  HttpRequestHandle Enqueue(std::string method, const HttpRequest& request, std::string body,
                            std::string contentType, HttpCallback done);

  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::set<std::string> held_;
  int heldWaiting_ = 0;
  int blockingInFlight_ = 0;
  bool closing_ = false;
  std::map<std::string, Scripted> scripts_;
  std::map<std::string, std::deque<Scripted>> once_;
  std::vector<Recorded> requests_;
  std::vector<Pending> pending_;
  HttpRequestId nextId_ = 1;
  bool offline_ = false;
  std::size_t maxBody_ = kDefaultMaxBodyBytes;
};

}  // namespace platform
