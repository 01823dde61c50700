/*
 * Builds the hidden panel that asks whether the player enjoys the game, and passes it to
 * controller.completion. Both answers start the same RateTheGame coroutine, with true for rating
 * now and false for later. The handlers do not hide the panel themselves.
 */
#include "app/level/rating_panel_view.h"

#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "screen/game_manager.h"

using engine::GameObject;

namespace {
constexpr engine::Vec2 kRatingFrameSize{600, 420};
// At a width of 250 and centres at 135 and -135, the buttons run from 10 to 260 on each side: 20
// units between them, and 40 left to the frame's edge at 300.
constexpr engine::Vec2 kRatingButtonSize{250, 96};
// The two buttons side by side, a gap between them and a margin inside the frame's border.
constexpr float kButtonX = 135;
}  // namespace

void RatingPanelView::Build(GameManager& controller, GameObject& canvas) {
  GameObject& root = UiFactory::DimmedPanel(canvas, kPanel);
  GameObject& frame = UiFactory::Box(root, "Frame", {0, 0}, kRatingFrameSize, UiFactory::Paper(40)).gameObject();
  UiFactory::Text(frame, "RateTitle", {0, -130}, {540, 70}, ScreenText::Of("از بازی لذت می‌برید؟"), 42,
                  UiPalette::kRibbonDark, true);
  UiFactory::Text(frame, "RateStars", {0, -40}, {540, 90}, "★★★★★", 64, UiPalette::kGoldDark, true);
  UiFactory::ActionButton(frame, kRate, {kButtonX, 120}, kRatingButtonSize, UiPalette::kGreen, UiPalette::kGreenDark,
                          ScreenText::Of("امتیاز می‌دهم"))
      .AddListener([&controller] { controller.StartCoroutine(controller.completion.RateTheGame(true)); });
  UiFactory::ActionButton(frame, kLater, {-kButtonX, 120}, kRatingButtonSize, UiPalette::kRed, UiPalette::kRedDark,
                          ScreenText::Of("بعدا"))
      .AddListener([&controller] { controller.StartCoroutine(controller.completion.RateTheGame(false)); });
  root.SetActive(false);
  controller.completion.gameRatePanel = &root;
}
