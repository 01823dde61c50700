// A loopback host that serves the maker's configuration files (a copy of server/niso) with the Date a
// test chooses: day-bound rewards go by the server's day, whatever the device clock says.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/loopback_server.h"

namespace niso_test {

// A UTC time in a strftime format.
inline std::string UtcText(std::int64_t unixSeconds, const char* format) {
  const std::time_t t = unixSeconds;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[64];
  std::strftime(text, sizeof text, format, &tm);
  return text;
}
inline std::string HttpDate(std::int64_t unixSeconds) { return UtcText(unixSeconds, "%a, %d %b %Y %H:%M:%S GMT"); }
inline std::string IsoUtc(std::int64_t unixSeconds) { return UtcText(unixSeconds, "%Y-%m-%dT%H:%M:%SZ"); }

class DatedConfigServer {
 public:
  // `tree` holds the files served under /server/niso/.
  DatedConfigServer(std::filesystem::path tree, std::int64_t unixSeconds)
      : date(unixSeconds), tree_(std::move(tree)), server_([this](httplib::Server& s) {
          s.Get(R"(/server/niso/([\w.]+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::ifstream in(tree_ / req.matches[1].str());
            if (!in) {
              res.status = 404;
              return;
            }
            std::stringstream body;
            body << in.rdbuf();
            std::this_thread::sleep_for(answerDelay.load());
            res.set_header("Date", HttpDate(date.load()));
            res.set_content(body.str(), "application/json");
          });
        }) {}

  // The game's --host.
  std::string Url() const { return server_.Url("/"); }

  std::atomic<std::int64_t> date;
  std::atomic<std::chrono::milliseconds> answerDelay{std::chrono::milliseconds{0}};  // before each answer

 private:
  std::filesystem::path tree_;
  LoopbackServer server_;
};

}  // namespace niso_test
