// A store that a test stops at its N-th write, as a game killed at that moment would leave it: that
// write and every later one are lost, and so is the part of a transaction open at that moment that
// came before it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/doubles/memory_store.h"

namespace niso_test {

class StoppingStore final : public platform::KeyValueStore {
 public:
  explicit StoppingStore(platform::MemoryStore& kept) : kept_(kept) {}

  // Counts writes from now on; the `write`-th is the first one lost. 0: none is lost.
  void StopAt(int write) {
    stopAt_ = write;
    writes_ = 0;
  }
  int writes() const { return writes_; }

  int GetInt(std::string_view key, int defaultValue = 0) override { return kept_.GetInt(key, defaultValue); }
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) override {
    return kept_.GetString(key, defaultValue);
  }
  bool HasKey(std::string_view key) override { return kept_.HasKey(key); }
  std::vector<std::pair<std::string, std::string>> Entries() override { return kept_.Entries(); }
  void SetInt(std::string_view key, int value) override {
    if (Keeps()) kept_.SetInt(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    if (Keeps()) kept_.SetString(key, value);
  }
  void DeleteKey(std::string_view key) override {
    if (Keeps()) kept_.DeleteKey(key);
  }
  void RunTransaction(const std::function<void()>& writes) override {
    if (depth_ > 0) {
      writes();
      return;
    }
    const auto before = kept_.Entries();
    const bool stoppedBefore = Stopped();
    ++depth_;
    writes();
    --depth_;
    if (stoppedBefore || !Stopped()) return;
    // Stopped inside: the transaction never committed.
    for (const auto& [key, value] : kept_.Entries()) kept_.DeleteKey(key);
    for (const auto& [key, value] : before) kept_.SetString(key, value);
  }

 private:
  bool Stopped() const { return stopAt_ > 0 && writes_ >= stopAt_; }
  bool Keeps() {
    ++writes_;
    return !Stopped();
  }

  platform::MemoryStore& kept_;
  int stopAt_ = 0;
  int writes_ = 0;
  int depth_ = 0;
};

}  // namespace niso_test
