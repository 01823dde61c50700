/*
 * Builds the menu screen: a main page with the titles, the controller in menu mode, and the coin
 * counter, sound toggles and chapter list wired to it.
 */
#include "app/menu_scene.h"

#include "app/chapter_list.h"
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
  // A page of its own, as large as the canvas; the chapter list receives it next to the canvas, so
  // the titles can be handled as one object.
  engine::GameObject& mainPage = UiFactory::Node(canvas, "MainPage", {0, 0}, canvas.size);
  UiFactory::Text(mainPage, "GameTitle", {0, -380}, {600, 160}, "نیسو", 120, UiPalette::kGold, true);
  UiFactory::Text(mainPage, "Tagline", {0, -270}, {600, 60}, "بازی کلمات", 40, Color::White());

  engine::GameObject& controller = scene.CreateObject("GameManager");
  controller.AddComponent<GameManager>().mainMenu = true;
  CoinCounter::Build(*controller.GetComponent<GameManager>(), canvas);
  SoundToggles::Build(*controller.GetComponent<GameManager>(), canvas);
  ChapterList::Build(*controller.GetComponent<GameManager>(), canvas, mainPage);

  auto& messages = canvas.AddComponent<MessageScript>();
  // Built last, so that messages lie over the rest of the menu.
  messages.messagePanel = &MessagePanel::Build(canvas);
}
