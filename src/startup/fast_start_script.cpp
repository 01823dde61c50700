/*
 * Brings the saved data up to date and then chooses the first real scene. The order in Start
 * matters: the progress record is repaired before the hint histories are moved, and both are done
 * before a scene that reads them is loaded.
 */
#include "startup/fast_start_script.h"

#include <spdlog/spdlog.h>

#include "core/game_center.h"
#include "platform/engine/engine.h"

void FastStartScript::Start() {
  GameCenter::SetupEncryptValue();
  // Every screen after this one reads the progress record, a new player's level screen first; the
  // hint histories are placed by it.
  GameCenter::RepairProgress();
  if (migrateGuessWords) migrateGuessWords();
  // With fastLevelLoadID 3, other_language false loads scene 4 directly. When it is true, a tut of
  // 0 loads scene 3 and any other value the next scene in build order, both in the background.
  const int tut = GameCenter::LoadGame("tut", 0);
  spdlog::info("other_language: {} {}", GameCenter::other_language, fastLevelLoadID + 1);
  const engine::Scene* active = engine::Engine::current().scenes().active();
  const int next = active ? active->buildIndex() + 1 : 0;
  if (GameCenter::other_language)
    Load(tut != 0 ? next : fastLevelLoadID, true);
  else
    Load(fastLevelLoadID + 1, false);
}

void FastStartScript::Load(int index, bool background) {
  engine::SceneManager& scenes = engine::Engine::current().scenes();
  // With five scenes, indexes 0 to 4 pass and 5 is replaced.
  if (index < 0 || index >= scenes.sceneCount()) {
    const engine::Scene* active = scenes.active();
    const int next = active ? active->buildIndex() + 1 : 0;
    spdlog::warn("[FastStart] no scene at build index {}: loading scene {} instead", index, next);
    index = next;
  }
  if (background)
    scenes.LoadSceneAsync(index);
  else
    scenes.LoadScene(index);
}
