// A running game on the headless platform with an in-memory store, for simulation tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "app/scenes/scene_list.h"
#include "core/game_center.h"
#include "platform/doubles/memory_store.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/service_hub.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ServiceHub::Get() = {};
    platform::ServiceHub::Get().store = &store;
    GameCenter::other_language = true;
    log = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    spdlog::default_logger()->sinks().push_back(log);
    engine = std::make_unique<engine::Engine>(backend);
    SceneList::Register(engine->scenes());
    engine->scenes().LoadScene("Menu");
    Frames(2);
  }

  void TearDown() override {
    engine.reset();
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), log), sinks.end());
    platform::ServiceHub::Get() = {};
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(1.f / 60);
  }

  // Every log line since the fixture started that contains `text`.
  int LogCount(const std::string& text) const {
    int n = 0;
    for (const std::string& line : log->last_formatted())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  platform::MemoryStore store;
  engine::HeadlessBackend backend;
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> log;
};
