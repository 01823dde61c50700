/*
 * Builds the new-version button, sends its click to the controller's completion, and leaves a
 * pointer in levelStartUp through which it can be shown later.
 */
#include "app/startup/update_button_view.h"

#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/game_object.h"
#include "screen/game_manager.h"

void UpdateButtonView::Build(GameManager& controller, engine::GameObject& mainPage) {
  // Clear of the native card below it.
  engine::Button& button = UiFactory::ActionButton(mainPage, kButton, {0, 390}, {340, 80}, UiPalette::kGold,
                                                   UiPalette::kGoldDark, ScreenText::Of("نسخه جدید"));
  button.AddListener([&controller] { controller.completion.OpenApp(); });
  controller.levelStartUp.updateButton = &button.gameObject();
  // Off by default, so a menu that learns of no newer version shows no button.
  controller.levelStartUp.updateButton->SetActive(false);
}
