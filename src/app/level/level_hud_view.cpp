#include "app/level/level_hud_view.h"

#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "screen/game_manager.h"

using engine::Color;

namespace {
constexpr float kTopBarY = -570;
// The title keeps to the room between the coin counter (its right end at x -115) and the menu button
// (its left end at 215): centred on the screen, "چالش روزانه" ran into the counter.
constexpr engine::Vec2 kTitlePosition{50, kTopBarY};
constexpr engine::Vec2 kTitleSize{300, 70};
}  // namespace

void LevelHudView::Build(GameManager& controller, engine::GameObject& canvas) {
  controller.levelStartUp.levelNumberText =
      &UiFactory::Text(canvas, "LevelNumber", kTitlePosition, kTitleSize, "", 44, Color::White(), true);
  UiFactory::ActionButton(canvas, kMenuButton, {280, kTopBarY}, {130, 72}, UiPalette::kRibbon, UiPalette::kRibbonDark,
                          ScreenText::Of("منو"))
      .AddListener([&controller] { controller.chapterMenu.PreviousPage(); });
  UiFactory::ActionButton(canvas, kChaptersButton, {280, kTopBarY + 86}, {130, 64}, UiPalette::kRibbon,
                          UiPalette::kRibbonDark, ScreenText::Of("فصل‌ها"))
      .AddListener([&controller] { controller.chapterMenu.GoToChapterMenu(); });
  controller.levelStartUp.lastVersionText =
      &UiFactory::Text(canvas, "VersionText", {0, 592}, {420, 70}, "", 18, Color::White().WithAlpha(0.6f));
}
