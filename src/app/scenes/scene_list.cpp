#include "app/scenes/scene_list.h"

#include "app/scenes/consent_scene.h"
#include "app/scenes/fast_start_scene.h"
#include "app/scenes/level_scene.h"
#include "app/scenes/menu_scene.h"
#include "platform/engine/scene_manager.h"

void SceneList::Register(engine::SceneManager& scenes) {
  scenes.Register("Consent", ConsentScene::Build);
  scenes.Register("FastStart", FastStartScene::Build);
  scenes.Register("Menu", MenuScene::Build);
  scenes.Register("Level", [](engine::Scene& scene) { LevelScene::Build(scene); });
}
