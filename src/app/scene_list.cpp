#include "app/scene_list.h"

#include "app/menu_scene.h"
#include "platform/engine/scene_manager.h"

void SceneList::Register(engine::SceneManager& scenes) { scenes.Register("Menu", MenuScene::Build); }
