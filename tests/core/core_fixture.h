// The saved-state hub over an in-memory store, with the log lines of the test and no content set.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "core/content_assets.h"
#include "core/game_center.h"
#include "platform/doubles/memory_store.h"
#include "platform/service_hub.h"

// Each test gets its own store and log ring, while the hub, the GameCenter fields, the current
// content and the default logger are shared by the whole process. SetUp points the hub and the
// logger at the members, and TearDown takes them out again before the members are destroyed.
class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ServiceHub::Get() = {};
    platform::ServiceHub::Get().store = &saved;
    GameCenter::other_language = true;
    GameCenter::tryDecrypt = true;
    GameCenter::passLock = kPassLock;
    log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    spdlog::default_logger()->sinks().push_back(log);
  }

  void TearDown() override {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), log), sinks.end());
    // Tests pass the address of a local, which is gone by now, so the pointer must not stay set.
    ContentAssets::SetCurrent(nullptr);
    GameCenter::passLock.clear();
    platform::ServiceHub::Get() = {};
  }

  // Log lines of this test that contain `text`.
  int LogCount(const std::string& text) const {
    // The ring holds the last 256 lines, so a test that logs more loses its oldest ones from the
    // count.
    const auto lines = log->last_formatted();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

  static constexpr const char* kPassLock = "Mb5&Xr!q8Tz(Wd3@Lp+6Ny)Jc9#Kv=2Hs~Qf7%Gu*4Rw[Ek0]Az{Ph1}Ct^Yo8n";

  platform::MemoryStore saved;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;
};
