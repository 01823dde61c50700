#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {
class HttpClient;
}

// One GET on a background thread, polled by the main thread once per frame. Its answer also
// carries the game's only trusted clock: the server's `Date` header.
class get_com {
 public:
  // The date before any answer arrived (GameCenter::global_date's zero).
  static constexpr std::chrono::sys_seconds kZeroDate{
      std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}};

  get_com() = default;
  // Cancels the requests still running and waits for their threads, which is quick even while a
  // host hangs: none outlives this object or touches the HTTP client after it.
  ~get_com();
  get_com(const get_com&) = delete;
  get_com& operator=(const get_com&) = delete;

  // Forgets the last answer (date zero, response 0, body empty) and starts a GET of `url` on its
  // own thread through ServiceHub's HTTP client; returns at once. A request still running is
  // cancelled, and its late answer is never seen here.
  void SetURL(const std::string& url);

  // Main thread, once per frame: 0 pending (also before any SetURL), 1 finished, -1 failed (no
  // connection, a status other than 200, a missing or malformed `Date` header, a body too large).
  int get_response();
  // The body as UTF-8 once get_response is 1; empty otherwise.
  std::string get_content();
  // The answer's `Date` header (when the answer had one that parses); kZeroDate otherwise.
  std::chrono::sys_seconds get_date();

  // Requests of every get_com whose thread has not ended yet, from SetURL on.
  static int Running() { return running_.load(std::memory_order_acquire); }

  std::string urlAddress;
  // What get_content returns; filled by get_response when it first sees the answer.
  std::string json_data;

 private:
  struct Request;
  static void connect_server(std::shared_ptr<Request> request, platform::HttpClient* client);
  // Takes the current request's answer once it is published.
  void Collect();
  // Joins the threads of abandoned requests that have ended.
  void JoinEnded();

  std::thread threadConnect;
  std::shared_ptr<Request> current_;
  // Requests a caller gave up on, still running; each writes only its own state.
  std::vector<std::pair<std::thread, std::shared_ptr<Request>>> abandoned_;
  static inline std::atomic<int> running_{0};
  int response_ = 0;
  std::chrono::sys_seconds date_ = kZeroDate;
};
