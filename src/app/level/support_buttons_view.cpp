/*
 * Adds two equal buttons side by side to the menu's main page, with a 30 unit gap between them;
 * their handlers keep a reference to the controller, which must therefore outlive the page.
 */
#include "app/level/support_buttons_view.h"

#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "screen/game_manager.h"

void SupportButtonsView::Build(GameManager& controller, engine::GameObject& mainPage) {
  UiFactory::ActionButton(mainPage, kInstagram, {-130, -170}, {230, 70}, UiPalette::kRibbon, UiPalette::kRibbonDark,
                          ScreenText::Of("اینستاگرام"))
      .AddListener([&controller] { controller.OpenInstagram(); });
  UiFactory::ActionButton(mainPage, kSupport, {130, -170}, {230, 70}, UiPalette::kRibbon, UiPalette::kRibbonDark,
                          ScreenText::Of("پشتیبانی"))
      .AddListener([&controller] { controller.SendEmail_Support(); });
}
