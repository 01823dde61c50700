#include "app/menu_scene.h"

#include "app/coin_counter.h"
#include "app/message_panel.h"
#include "app/sound_toggles.h"
#include "framework/ui_factory.h"
#include "core/message_script.h"
#include "level/game_manager.h"
#include "platform/engine/backend.h"
#include "platform/engine/scene.h"

using engine::Color;

void MenuScene::Build(engine::Scene& scene) {
  engine::GameObject& canvas = UiFactory::Canvas(scene);
  UiFactory::Text(canvas, "GameTitle", {0, -380}, {600, 160}, "نیسو", 120, UiPalette::kGold, true);
  UiFactory::Text(canvas, "Tagline", {0, -270}, {600, 60}, "بازی کلمات", 40, Color::White());

  engine::GameObject& controller = scene.CreateObject("GameManager");
  controller.AddComponent<GameManager>().mainMenu = true;
  CoinCounter::Build(*controller.GetComponent<GameManager>(), canvas);
  SoundToggles::Build(*controller.GetComponent<GameManager>(), canvas);

  auto& messages = canvas.AddComponent<MessageScript>();
  messages.messagePanel = &MessagePanel::Build(canvas);
}
