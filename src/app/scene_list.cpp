/*
 * Gives the scene manager a name and a build function for each of four screens: consent, fast
 * start, menu and level.
 */
#include "app/scene_list.h"

#include "app/consent_scene.h"
#include "app/fast_start_scene.h"
#include "app/level_scene.h"
#include "app/menu_scene.h"
#include "platform/engine/scene_manager.h"

void SceneList::Register(engine::SceneManager& scenes) {
  scenes.Register("Consent", ConsentScene::Build);
  scenes.Register("FastStart", FastStartScene::Build);
  scenes.Register("Menu", MenuScene::Build);
  scenes.Register("Level", LevelScene::Build);
}
