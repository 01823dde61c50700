#include "app/scenes/fast_start_scene.h"

#include "app/startup/language_overlay_view.h"
#include "assist/guess_words_migration.h"
#include "framework/ui_factory.h"
#include "platform/engine/backend.h"
#include "platform/engine/scene.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_manager.h"
#include "startup/fast_start_script.h"

void FastStartScene::Build(engine::Scene& scene) {
  engine::GameObject& canvas = UiFactory::Canvas(scene);
  engine::GameObject& screen = UiFactory::Node(canvas, "Screen", {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});

  // Its first activation chooses the next screen, which needs the content mode: the overlay
  // activates it once the mode is known.
  engine::GameObject& next = UiFactory::Node(canvas, "FastStart", {0, 0}, {0, 0});
  next.SetActive(false);
  auto& script = next.AddComponent<FastStartScript>();
  script.migrateGuessWords = MigrateGuessWords;
  // The build order fixes it: the level screen, with the non-Persian one right after it.
  if (const int level = engine::Engine::current().scenes().BuildIndex("Level"); level >= 0)
    script.fastLevelLoadID = level;

  LanguageOverlayView::Build(canvas, screen, next);
}
