// The maker's configuration files from the source tree on a loopback host, with a test's changes
// merged into both records of each market's file, and into the language record.
#pragma once

#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/loopback_server.h"

namespace niso_test {

class MakersServer {
 public:
  explicit MakersServer(nlohmann::json change, nlohmann::json languageChange = nlohmann::json::object())
      : change_(std::move(change)), languageChange_(std::move(languageChange)), server_([this](httplib::Server& s) {
          s.Get(R"(/server/niso/([\w.]+))", [this](const httplib::Request& req, httplib::Response& res) {
            std::ifstream in(std::filesystem::path(NISO_SOURCE_DIR) / "server/niso" / req.matches[1].str());
            if (!in) {
              res.status = 404;
              return;
            }
            std::stringstream body;
            body << in.rdbuf();
            res.set_header("Date", HttpDate(std::time(nullptr)));
            res.set_content(Changed(body.str()), "application/json");
          });
        }) {}

  // The flag that makes the game load its configuration here.
  std::string Flag() const { return " --host " + server_.Url("/"); }

  // The n-th answer of a market file (from 0) also merges changes[n], every later one the last;
  // set before the game runs.
  void ChangePerLoad(std::vector<nlohmann::json> changes) { perLoad_ = std::move(changes); }

 private:
  // The game takes no answer without a Date.
  static std::string HttpDate(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
  }

  std::string Changed(const std::string& text) const {
    nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (!file.is_object()) return text;
    if (!file.contains("new_message")) {
      file.merge_patch(languageChange_);
      return file.dump();
    }
    const std::size_t load = marketLoads_++;
    for (const char* record : {"new_message", "old_message"}) {
      file[record].merge_patch(change_);
      if (!perLoad_.empty()) file[record].merge_patch(perLoad_[std::min(load, perLoad_.size() - 1)]);
    }
    return file.dump();
  }

  nlohmann::json change_, languageChange_;
  std::vector<nlohmann::json> perLoad_;
  mutable std::atomic<std::size_t> marketLoads_{0};
  LoopbackServer server_;
};

}  // namespace niso_test
