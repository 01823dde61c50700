/*
 * Makes two hidden spinners and gives them to controller.levelStartUp, which shows them when
 * needed: a small card in the upper half of the canvas, and a shade over the full canvas with a
 * line asking the player to wait.
 */
#include "app/level/loading_panels_view.h"

#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/backend.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;

void LoadingPanelsView::Build(GameManager& controller, GameObject& canvas) {
  GameObject& board =
      UiFactory::Card(canvas, kBoard, {0, -250}, {180, 180}, Color::Black().WithAlpha(0.5f)).gameObject();
  UiFactory::Spinner(board, "Spinner", {0, 0}, 110);
  board.SetActive(false);
  controller.levelStartUp.loadingPanel = &board;

  // Made after the board's card, so that it lies over that card when both are shown.
  GameObject& top = UiFactory::Fill(canvas, kTop, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight},
                                    Color::Black().WithAlpha(0.55f))
                        .gameObject();
  UiFactory::Spinner(top, "Spinner", {0, -40}, 140);
  UiFactory::Text(top, "Text", {0, 90}, {500, 70}, ScreenText::Of("لطفا صبر کنید…"), 36, Color::White(), true);
  top.SetActive(false);
  controller.levelStartUp.loadingTopPanel = &top;
}
