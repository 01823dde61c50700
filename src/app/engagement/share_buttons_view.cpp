/*
 * Adds share buttons to the menu, the level screen and the two completion panels, and ties each
 * press to its share call. Attach comes first, since the GameShared it creates in the scene is
 * what the Build methods take. The listeners capture that object or the controller by reference,
 * so both must outlive the buttons.
 */
#include "app/engagement/share_buttons_view.h"

#include "core/screen_text.h"
#include "engagement/game_shared.h"
#include "framework/ui_factory.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "screen/game_manager.h"

GameShared& ShareButtonsView::Attach(engine::Scene& scene) {
  return scene.CreateObject(kObject).AddComponent<GameShared>();
}

void ShareButtonsView::BuildMenu(GameShared& shared, engine::GameObject& mainPage) {
  // In the top bar, between the coins and the sound switches.
  UiFactory::ActionButton(mainPage, kMenu, {40, -570}, {170, 64}, UiPalette::kRibbon, UiPalette::kRibbonDark,
                          ScreenText::Of("اشتراک"))
      .AddListener([&shared] { shared.MainShareGameFull(); });
}

void ShareButtonsView::BuildLevel(GameShared& shared, engine::GameObject& canvas) {
  // Under the coins, across from the chapters button below the menu button.
  UiFactory::ActionButton(canvas, kLevel, {-280, -484}, {130, 64}, UiPalette::kRibbon, UiPalette::kRibbonDark,
                          ScreenText::Of("اشتراک"))
      .AddListener([&shared] { shared.ShareGameLevel(); });
}

// Beside the panels' next buttons (300 wide, at the panels' centre line), on their left.
void ShareButtonsView::BuildCompleted(GameShared& shared, GameManager& controller) {
  // A null parent gets no button. This press goes through the controller, which runs
  // NextLevelAndShared as a coroutine. Measured from centres, the button spans -270 to -160,
  // leaving 10 units before the next button's edge at -150.
  if (controller.completion.levelCompletedButton)
    UiFactory::ActionButton(*controller.completion.levelCompletedButton, kNextLevel, {-215, 260}, {110, 70},
                            UiPalette::kRibbon,
                            UiPalette::kRibbonDark, ScreenText::Of("اشتراک"))
        .AddListener([&controller] { controller.StartCoroutine(controller.completion.NextLevelAndShared()); });
  // Tested separately, so either panel can be absent without costing the other its button.
  if (controller.completion.chapterCompletedPanel)
    UiFactory::ActionButton(*controller.completion.chapterCompletedPanel, kChapter, {-215, 170}, {110, 70},
                            UiPalette::kRibbon,
                            UiPalette::kRibbonDark, ScreenText::Of("اشتراک"))
        .AddListener([&shared] { shared.ShareGameFull_Chapter(); });
}
