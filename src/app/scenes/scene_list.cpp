#include "app/scenes/scene_list.h"

#include "app/scenes/consent_scene.h"
#include "app/scenes/fast_start_scene.h"
#include "app/scenes/language_choice_scene.h"
#include "app/scenes/level_scene.h"
#include "app/scenes/menu_scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/language.h"
#include "startup/language_script.h"
#include "startup/startup_game.h"

void SceneList::Register(engine::SceneManager& scenes) {
  // The markets that decide the mode at boot have no language decision to wait for.
  StartupGame::languageCheckDone = [] {
    GameServer::Language::networdConnected = true;
    LanguageScript::break_all = true;
  };
  scenes.Register("Consent", ConsentScene::Build);
  // A Google Play build may give the player the choice of content, between the consent and the start.
  const platform::BuildSettings* settings = platform::ServiceHub::Get().settings;
  const bool choice = settings && settings->GetInt("market_type") == static_cast<int>(platform::MarketType::GooglePlay);
  if (choice) scenes.Register("LanguageChoice", LanguageChoiceScene::Build);
  scenes.Register("FastStart", FastStartScene::Build);
  scenes.Register("Menu", MenuScene::Build);
  scenes.Register("Level", [](engine::Scene& scene) { LevelScene::Build(scene); });
  // The non-Persian mode's start goes straight into play: the same screen on the English chapters.
  scenes.Register("LevelEnglish", [](engine::Scene& scene) { LevelScene::Build(scene); });
  if (!choice) scenes.Register("LanguageChoice", LanguageChoiceScene::Build);
}
