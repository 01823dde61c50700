/*
 * Runs a blocking GET on a worker thread and lets the caller poll for the outcome. SetURL creates
 * a Request and starts connect_server on it; the getters go through Collect, which takes the
 * answer over once it is published. A replaced request is cancelled and set aside with its thread
 * until a later SetURL or the destructor joins it. The object's own fields have no lock, so its
 * methods belong on one thread.
 */
#include "startup/get_com.h"

#include <atomic>
#include <system_error>

#include <fmt/chrono.h>
#include <spdlog/spdlog.h>

#include "platform/http_client.h"
#include "platform/service_hub.h"
#include "startup/http_text.h"

// Everything one request shares between its thread and the main thread. The thread writes `body`
// and `date`, then publishes `response` (release); the main thread reads them only after seeing a
// non-zero `response` (acquire).
struct get_com::Request {
  explicit Request(std::string address) : url(std::move(address)) {}

  const std::string url;
  const std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
  std::string body;
  std::chrono::sys_seconds date = kZeroDate;
  std::atomic<int> response{0};
  // Separate from `response`, which is published while the thread still has work to do.
  std::atomic<bool> ended{false};
};

// All requests are cancelled before the first join, so the threads wind down together and their
// waits do not add up.
get_com::~get_com() {
  if (current_) current_->cancel->store(true);
  for (auto& [thread, request] : abandoned_) request->cancel->store(true);
  if (threadConnect.joinable()) threadConnect.join();
  for (auto& [thread, request] : abandoned_)
    if (thread.joinable()) thread.join();
}

void get_com::SetURL(const std::string& url) {
  if (current_) {
    current_->cancel->store(true);
    // A thread that has finished is still joinable until joined, and assigning over a joinable
    // std::thread terminates the program, so it is moved away first.
    if (threadConnect.joinable()) abandoned_.emplace_back(std::move(threadConnect), current_);
  }
  JoinEnded();
  urlAddress = url;
  json_data.clear();
  response_ = 0;
  date_ = kZeroDate;
  current_ = std::make_shared<Request>(url);
  platform::HttpClient* client = platform::ServiceHub::Get().http;
  if (!client) {
    spdlog::error("Erorr: no HTTP client");
    current_->response.store(-1, std::memory_order_release);
    return;
  }
  // Counted before the thread starts, so Running() has no gap in which a starting thread is
  // missed; the catch takes it back.
  running_.fetch_add(1, std::memory_order_acq_rel);
  try {
    threadConnect = std::thread(&get_com::connect_server, current_, client);
  } catch (const std::system_error& e) {
    running_.fetch_sub(1, std::memory_order_acq_rel);
    spdlog::error("Erorr: {}", e.what());
    current_->response.store(-1, std::memory_order_release);
  }
}

void get_com::connect_server(std::shared_ptr<Request> request, platform::HttpClient* client) {
  platform::HttpRequest http(request->url);
  http.cancel = request->cancel;
  const platform::HttpResponse answer = client->GetBlocking(http);
  // The client is not touched past this point: it may be going away.

  std::string error;
  if (answer.status == 0) {
    error = answer.error.empty() ? "no answer" : answer.error;
  } else if (const auto header = answer.headers.Find("Date"); !header) {
    error = "the answer has no Date header";
  } else if (const auto seconds = platform::ParseHttpDate(*header); !seconds) {
    error = "malformed or out-of-range Date header \"" + header->substr(0, 64) + "\"";
  } else {
    // Stored before the status is looked at: a 404 with a valid Date header reports -1 but still
    // gives its date.
    request->date = std::chrono::sys_seconds{std::chrono::seconds{*seconds}};
    spdlog::info("Date Server: {:%Y-%m-%d %H:%M:%S} UTC", request->date);
    // A status other than 200 is a failure, reported as one, whatever the body says.
    if (answer.status != 200)
      error = answer.error.empty() ? "HTTP " + std::to_string(answer.status) : answer.error;
    else if (!answer.ok)
      error = answer.error;
    else
      request->body =
          HttpText::Decode(answer.body, HttpText::CharsetOf(answer.headers.Find("Content-Type").value_or("")));
  }

  if (error.empty()) {
    spdlog::info("[Success] URL content was successfully received!");
    request->response.store(1, std::memory_order_release);
  } else {
    spdlog::error("Erorr: {}", error);
    request->response.store(-1, std::memory_order_release);
  }
  // Raised when only the counter is left to lower, so a join that follows hardly waits.
  request->ended.store(true, std::memory_order_release);
  running_.fetch_sub(1, std::memory_order_acq_rel);
}

void get_com::Collect() {
  // An answer is taken once; a second pass would replace json_data with the moved-from body.
  if (!current_ || response_ != 0) return;
  const int response = current_->response.load(std::memory_order_acquire);
  if (response == 0) return;
  json_data = std::move(current_->body);
  date_ = current_->date;
  response_ = response;
}

// Threads still running are left for a later call, so SetURL does not block on them.
void get_com::JoinEnded() {
  std::erase_if(abandoned_, [](auto& entry) {
    if (!entry.second->ended.load(std::memory_order_acquire)) return false;
    entry.first.join();
    return true;
  });
}

int get_com::get_response() {
  Collect();
  return response_;
}

std::string get_com::get_content() {
  Collect();
  return json_data;
}

std::chrono::sys_seconds get_com::get_date() {
  Collect();
  return date_;
}
