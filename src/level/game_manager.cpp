#include "level/game_manager.h"

#include "platform/engine/engine.h"

void GameManager::Awake() { Core = this; }

void GameManager::OnDestroy() {
  if (Core == this) Core = nullptr;
}

void GameManager::Update() {
  if (engine::Engine::Current().input().backPressed()) EscapeManager();
}
