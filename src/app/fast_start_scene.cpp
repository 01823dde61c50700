/*
 * Builds the opening screen, a canvas with a gradient and the title, and attaches the script that
 * carries on from there.
 */
#include "app/fast_start_scene.h"

#include "framework/ui_factory.h"
#include "platform/engine/backend.h"
#include "platform/engine/scene.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/fast_start_script.h"

using engine::Color;

void FastStartScene::Build(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.localPosition = {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
  canvas.size = {engine::kCanvasWidth, engine::kCanvasHeight};
  engine::ShapeStyle sky;
  sky.fill = Color::Hex(0x5B3FC4);
  sky.fillBottom = Color::Hex(0x2B1D6B);
  // The box covers the whole canvas, so it is kept from taking pointer hits.
  UiFactory::Box(canvas, "Background", {0, 0}, canvas.size, sky).raycastTarget = false;
  UiFactory::Text(canvas, "GameTitle", {0, -40}, {600, 160}, "نیسو", 130, UiPalette::kGold, true);

  auto& script = canvas.AddComponent<FastStartScript>();
  // Without settings, or without this key, the script's own default stays.
  if (const platform::BuildSettings* settings = platform::ServiceHub::Get().settings)
    script.fastLevelLoadID = settings->GetInt("fast_level_load_id", script.fastLevelLoadID);
}
