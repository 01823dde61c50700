#include "core/game_center.h"

#include <spdlog/spdlog.h>

#include "platform/key_value_store.h"
#include "platform/service_hub.h"

namespace {
platform::KeyValueStore* Store() {
  platform::KeyValueStore* store = platform::ServiceHub::Get().store;
  if (!store) spdlog::error("GameCenter: no store is set up; the write or read is dropped");
  return store;
}
}  // namespace

bool GameCenter::SaveAllowed(std::string_view key) {
  return other_language || key == "gjs_e" || key == "gogc_e";
}

void GameCenter::SaveGame(std::string_view key, int value) {
  if (!SaveAllowed(key)) return;
  if (auto* store = Store()) store->SetInt(key, value);
}

void GameCenter::SaveGame(std::string_view key, std::string_view value) {
  if (!SaveAllowed(key)) return;
  if (auto* store = Store()) store->SetString(key, value);
}

int GameCenter::LoadGame(std::string_view key, int defaultValue) {
  auto* store = Store();
  return store ? store->GetInt(key, defaultValue) : defaultValue;
}

std::string GameCenter::LoadGame(std::string_view key, std::string_view defaultValue) {
  auto* store = Store();
  return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void GameCenter::DeleteKey(std::string_view key) {
  if (auto* store = Store()) store->DeleteKey(key);
}
