/*
 * Stands in for the network with answers chosen by URL. Each request is recorded, then Answer
 * picks its response from the scripts: a blocking GET returns it at once or after a hold, while an
 * asynchronous request keeps it in a pending list until enough Poll calls have passed. One mutex
 * guards all this state, since blocking GETs may come from other threads, and it is released
 * before callbacks run.
 */
#include "platform/doubles/fake_http_client.h"

#include <algorithm>
#include <chrono>

namespace platform {

// Makes held GETs return as cancelled and waits until the last has left; the wait gives up the
// mutex so that they can.
FakeHttpClient::~FakeHttpClient() {
  std::unique_lock lock(mutex_);
  closing_ = true;
  released_.notify_all();
  released_.wait(lock, [this] { return blockingInFlight_ == 0; });
}

// Sets the standing answer for a URL, replacing an earlier one; it serves any number of requests.
void FakeHttpClient::Script(const std::string& url, HttpResponse response, int delayPolls) {
  std::lock_guard lock(mutex_);
  scripts_[url] = Scripted{std::move(response), delayPolls, false};
}

void FakeHttpClient::ScriptOk(const std::string& url, std::string body, HttpHeaders headers, int delayPolls) {
  HttpResponse r;
  r.ok = true;
  r.status = 200;
  r.body = std::move(body);
  r.headers = std::move(headers);
  Script(url, std::move(r), delayPolls);
}

void FakeHttpClient::ScriptFailure(const std::string& url, std::string error, int delayPolls) {
  HttpResponse r;
  r.error = std::move(error);
  Script(url, std::move(r), delayPolls);
}

// Queues an answer that is used up by one request. Queued answers go first, in order, and then the
// standing one applies again.
void FakeHttpClient::ScriptOnce(const std::string& url, HttpResponse response, int delayPolls) {
  std::lock_guard lock(mutex_);
  once_[url].push_back(Scripted{std::move(response), delayPolls, false});
}

// An asynchronous request with this answer stays pending until aborted; a blocking GET gets a
// timeout error at once instead of really waiting.
void FakeHttpClient::ScriptHang(const std::string& url) {
  std::lock_guard lock(mutex_);
  scripts_[url] = Scripted{{}, 0, true};
}

void FakeHttpClient::HoldBlocking(const std::string& url) {
  std::lock_guard lock(mutex_);
  held_.insert(url);
}

void FakeHttpClient::ReleaseBlocking(const std::string& url) {
  std::lock_guard lock(mutex_);
  held_.erase(url);
  released_.notify_all();
}

// Lets a test wait until a GET on another thread has really reached its hold.
int FakeHttpClient::HeldCount() const {
  std::lock_guard lock(mutex_);
  return heldWaiting_;
}

// Requests already pending keep the answers they were given; holds stay in place too.
void FakeHttpClient::ClearScripts() {
  std::lock_guard lock(mutex_);
  scripts_.clear();
  once_.clear();
}

std::vector<FakeHttpClient::Recorded> FakeHttpClient::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int FakeHttpClient::RequestsFor(const std::string& url) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                        [&](const Recorded& r) { return r.request.url == url; }));
}

void FakeHttpClient::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

// The caller must hold mutex_. Offline is checked first, so an offline request does not use up a
// queued answer.
FakeHttpClient::Scripted FakeHttpClient::Answer(const std::string& url) {
  Scripted s;
  if (offline_) {
    s.response.error = "offline";
    return s;
  }
  if (auto it = once_.find(url); it != once_.end() && !it->second.empty()) {
    s = std::move(it->second.front());
    it->second.pop_front();
  } else if (auto st = scripts_.find(url); st != scripts_.end()) {
    // Copied, not moved, so the script can answer again.
    s = st->second;
  } else {
    s.response.status = 404;
    s.response.error = "HTTP 404 (no scripted response for " + url + ")";
  }
  // With a limit of 10, a body of 10 bytes passes and one of 11 fails. The scripted status is
  // kept, as a real server would have sent it before the body.
  if (s.response.body.size() > maxBody_) {
    s.response.ok = false;
    s.response.body.clear();
    s.response.error = "body larger than " + std::to_string(maxBody_) + " bytes";
  }
  return s;
}

bool FakeHttpClient::Busy() const {
  std::lock_guard lock(mutex_);
  return blockingInFlight_ > 0 || !pending_.empty();
}

HttpResponse FakeHttpClient::GetBlocking(const HttpRequest& request) {
  std::unique_lock lock(mutex_);
  requests_.push_back({"GET_BLOCKING", request, {}, {}});
  ++blockingInFlight_;
  // Called with mutex_ held, which closing_ needs.
  auto stop = [&] { return closing_ || request.Cancelled(); };
  if (held_.count(request.url) && !stop()) {
    ++heldWaiting_;
    // The flag is set without the lock, so it is looked at every few milliseconds too.
    while (held_.count(request.url) && !stop()) released_.wait_for(lock, std::chrono::milliseconds(5));
    --heldWaiting_;
  }
  HttpResponse response;
  // Checked again after the hold, so a cancel wins over the script and leaves a queued answer for
  // the next request.
  if (stop()) {
    response.error = HttpRequest::kCancelled;
  } else {
    Scripted s = Answer(request.url);
    if (s.hang) s.response.error = "Timeout was reached";
    response = std::move(s.response);
  }
  --blockingInFlight_;
  // Wakes the destructor, which may be waiting for this count to reach 0.
  released_.notify_all();
  return response;
}

HttpRequestHandle FakeHttpClient::Enqueue(std::string method, const HttpRequest& request, std::string body,
                                          std::string contentType, HttpCallback done) {
  std::lock_guard lock(mutex_);
  requests_.push_back({std::move(method), request, std::move(body), std::move(contentType)});
  HttpRequestId id = nextId_++;
  // The answer is fixed now, so later changes to scripts, the offline switch or the body limit do
  // not alter it.
  pending_.push_back({id, Answer(request.url), std::move(done)});
  return HttpRequestHandle(this, id);
}

HttpRequestHandle FakeHttpClient::Get(const HttpRequest& request, HttpCallback done) {
  return Enqueue("GET", request, {}, {}, std::move(done));
}

HttpRequestHandle FakeHttpClient::Post(const HttpRequest& request, std::string body, std::string contentType,
                                       HttpCallback done) {
  return Enqueue("POST", request, std::move(body), std::move(contentType), std::move(done));
}

HttpRequestHandle FakeHttpClient::Download(const HttpRequest& request, HttpCallback done) {
  return Enqueue("DOWNLOAD", request, {}, {}, std::move(done));
}

void FakeHttpClient::Abort(HttpRequestId id) {
  std::lock_guard lock(mutex_);
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; });
  if (it != pending_.end()) {
    pending_.erase(it);
    // Counts only aborts that removed a pending request; an unknown or delivered id changes
    // nothing.
    ++aborts;
  }
}

bool FakeHttpClient::IsPending(HttpRequestId id) const {
  std::lock_guard lock(mutex_);
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; });
}

void FakeHttpClient::Poll() {
  std::vector<Pending> due;
  {
    std::lock_guard lock(mutex_);
    for (auto it = pending_.begin(); it != pending_.end();) {
      // The count is compared before it drops: a delay of 0 is delivered by the first Poll, while
      // a delay of 2 is passed over twice and delivered by the third. A hanging answer is never
      // counted down.
      if (!it->answer.hang && it->answer.delayPolls-- <= 0) {
        due.push_back(std::move(*it));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Due requests are called in the order they were started, as pending_ keeps that order.
  for (auto& p : due)
    if (p.done) p.done(p.answer.response);  // outside the lock: callbacks may start requests
}

void FakeHttpClient::SetOffline(bool offline) {
  std::lock_guard lock(mutex_);
  offline_ = offline;
}
bool FakeHttpClient::Offline() const {
  std::lock_guard lock(mutex_);
  return offline_;
}
void FakeHttpClient::SetMaxBodyBytes(std::size_t bytes) {
  std::lock_guard lock(mutex_);
  maxBody_ = bytes;
}
std::size_t FakeHttpClient::MaxBodyBytes() const {
  std::lock_guard lock(mutex_);
  return maxBody_;
}

}  // namespace platform
