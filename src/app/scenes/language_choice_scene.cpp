/*
 * Builds the language choice screen and wires it to a GameIphone component. The choice panel, the
 * no-connection panel and the spinner hang on the canvas, while the component sits on an object of
 * its own. It is given pointers to all three, and each button's click is forwarded to one of its
 * methods. The holder is switched off before the component is added and switched on last, so
 * activation finds every field filled.
 */
#include "app/scenes/language_choice_scene.h"

#include "framework/ui_factory.h"
#include "platform/engine/backend.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/game_iphone.h"
#include "startup/startup_game.h"

using engine::Color;
using engine::GameObject;

void LanguageChoiceScene::Build(engine::Scene& scene) {
  GameObject& canvas = UiFactory::Canvas(scene);
  UiFactory::Logo(canvas, "GameTitle", {0, -500}, {540, 180}, true);

  GameObject& select = UiFactory::Box(canvas, kSelect, {0, 40}, {600, 520}, UiFactory::Paper(36)).gameObject();
  UiFactory::Text(select, "Title", {0, -180}, {520, 90}, "زبان بازی / Language", 38, UiPalette::kInk, true);
  engine::Button& persian = UiFactory::ActionButton(select, kPersian, {0, -30}, {420, 100}, UiPalette::kGreen,
                                                    UiPalette::kGreenDark, "فارسی");
  engine::Button& english = UiFactory::ActionButton(select, kEnglish, {0, 110}, {420, 100}, UiPalette::kRibbon,
                                                    UiPalette::kRibbonDark, "English");
  select.SetActive(false);

  GameObject& noNetwork = UiFactory::Box(canvas, kNoNetwork, {0, 40}, {600, 360}, UiFactory::Paper(36)).gameObject();
  UiFactory::Text(noNetwork, "Text", {0, -70}, {520, 120}, "اتصال برقرار نشد.\nNo connection.", 32, UiPalette::kInk,
                  true);
  engine::Button& close = UiFactory::ActionButton(noNetwork, kClose, {0, 90}, {300, 90}, UiPalette::kRed,
                                                  UiPalette::kRedDark, "باشه / OK");
  GameObject& load = UiFactory::Spinner(canvas, kLoad, {0, 420}, 120);

  // Its own object: it outlives the screen, the panels do not.
  GameObject& holder = scene.CreateObject("GameIphone");
  holder.SetActive(false);
  auto& choice = holder.AddComponent<GameIphone>();
  // Without a StartupGame the component keeps its own default market.
  if (StartupGame::Core) choice.Market = StartupGame::Core->MarketData;
  const engine::SceneManager& scenes = engine::Engine::current().scenes();
  // Looked up by name because the place varies: SceneList registers LanguageChoice before
  // FastStart on Google Play builds and last on the others, which shifts FastStart by one. A
  // negative index leaves the component's default number.
  if (const int fastStart = scenes.BuildIndex("FastStart"); fastStart >= 0) choice.NormalSceneNumber = fastStart;
  if (const int english = scenes.BuildIndex("LevelEnglish"); english >= 0) choice.EnglishSceneNumber = english;
  choice.SelectLanguage = &select;
  choice.NoNetword = &noNetwork;
  choice.Load = &load;
  // The listeners hold a reference to the component, so it must exist for as long as the buttons
  // can be clicked.
  persian.AddListener([&choice] { choice.PersianSelect(); });
  english.AddListener([&choice] { choice.EnglishSelect(); });
  close.AddListener([&choice] { choice.Close(); });
  holder.SetActive(true);
}
