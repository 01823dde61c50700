// A component that writes each hook it receives, as "name:Hook", to a log it shares with the test:
// shared, because the engine's teardown still calls OnDestroy after the test body has ended.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace engine::test {

using HookLog = std::shared_ptr<std::vector<std::string>>;
inline HookLog MakeHookLog() { return std::make_shared<std::vector<std::string>>(); }

struct LifecycleLog : Component {
  HookLog log;
  std::string name;

  LifecycleLog(HookLog log, std::string name) : log(std::move(log)), name(std::move(name)) {}
  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void Update() override { Write("Update"); }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }

 private:
  void Write(const char* hook) { log->push_back(name + ":" + hook); }
};

}  // namespace engine::test
