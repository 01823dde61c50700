// A running game on the headless platform with an in-memory store, for simulation tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scenes/scene_list.h"
#include "core/game_center.h"
#include "platform/doubles/memory_store.h"
#include "platform/engine/engine.h"
#include "platform/headless/headless_backend.h"
#include "platform/service_hub.h"
#include "support/log_capture.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ServiceHub::Get() = {};
    platform::ServiceHub::Get().store = &store;
    GameCenter::other_language = true;
    log = std::make_unique<LogCapture>();
    engine = std::make_unique<engine::Engine>(backend);
    SceneList::Register(engine->scenes());
    engine->scenes().LoadScene("Menu");
    Frames(2);
  }

  void TearDown() override {
    engine.reset();
    log.reset();
    platform::ServiceHub::Get() = {};
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Tick(1.f / 60);
  }

  // Every log line since the fixture started that contains `text`.
  int LogCount(const std::string& text) const { return log->Count(text); }

  platform::MemoryStore store;
  engine::HeadlessBackend backend;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<LogCapture> log;
};
