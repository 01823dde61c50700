#include "app/scenes/fast_start_scene.h"

#include "framework/ui_factory.h"
#include "platform/engine/backend.h"
#include "platform/engine/scene.h"
#include "platform/service_hub.h"
#include "platform/settings.h"
#include "startup/fast_start_script.h"

using engine::Color;

void FastStartScene::Build(engine::Scene& scene) {
  engine::GameObject& canvas = UiFactory::Canvas(scene);
  UiFactory::Text(canvas, "GameTitle", {0, -40}, {600, 160}, "نیسو", 130, UiPalette::kGold, true);

  auto& script = canvas.AddComponent<FastStartScript>();
  if (const platform::BuildSettings* settings = platform::ServiceHub::Get().settings)
    script.fastLevelLoadID = settings->GetInt("fast_level_load_id", script.fastLevelLoadID);
}
