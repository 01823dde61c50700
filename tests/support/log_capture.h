// The game's log lines while a test runs: the last `lines` of them, for checks that a fault was told.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

class LogCapture {
 public:
  explicit LogCapture(std::size_t lines = 256) : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(lines)) {
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  ~LogCapture() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The lines kept that contain `text`.
  int Count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : sink_->last_formatted())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

 private:
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};
