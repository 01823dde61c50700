/*
 * Assembles the level screen around one GameManager, which is created before the views because
 * they attach themselves to it. The play area is built first, then the panels that have to cover
 * it, so moving a call also changes what covers what. The optional parts are skipped by leaving
 * out their Build call. The word check is set up at the very end.
 */
#include "app/scenes/level_scene.h"

#include "app/assist/hint_buttons_view.h"
#include "app/assist/word_book_view.h"
#include "app/challenge/challenge_play_view.h"
#include "app/core/message_panel_view.h"
#include "app/engagement/share_buttons_view.h"
#include "app/level/alarm_bubble_view.h"
#include "app/level/answer_grid_view.h"
#include "app/level/completed_panel_view.h"
#include "app/level/letter_circle_view.h"
#include "app/level/level_hud_view.h"
#include "app/level/loading_panels_view.h"
#include "app/level/rating_panel_view.h"
#include "app/level/tutorial_panel_view.h"
#include "app/rewards/coin_counter_view.h"
#include "app/rewards/prize_wheel_view.h"
#include "core/message_script.h"
#include "framework/ui_factory.h"
#include "platform/engine/scene.h"
#include "screen/game_manager.h"

void LevelScene::Build(engine::Scene& scene, const Parts& parts) {
  engine::GameObject& canvas = UiFactory::Canvas(scene);
  auto& controller = scene.CreateObject("GameManager").AddComponent<GameManager>();
  // Set before any view is built, so a view that reads the mode during its Build finds level mode.
  controller.mainMenu = false;

  CoinCounterView::Build(controller, canvas);
  if (parts.hud) LevelHudView::Build(controller, canvas);
  // Beside the HUD, so that the panels opened later cover it.
  GameShared& shared = ShareButtonsView::Attach(scene);
  if (parts.hud) ShareButtonsView::BuildLevel(shared, canvas);
  AnswerGridView::Build(controller, canvas);
  LetterCircleView::Build(controller, canvas);
  if (parts.hints) HintButtonsView::Build(controller, canvas);
  if (parts.wordBook) WordBookView::Build(controller, canvas);

  ChallengePlayView::Build(controller, canvas);
  AlarmBubbleView::Build(controller, canvas);
  CompletedPanelView::Build(controller, canvas);
  // Takes no canvas, just the controller, and therefore follows the completed panel's own Build.
  ShareButtonsView::BuildCompleted(shared, controller);
  RatingPanelView::Build(controller, canvas);
  // The level screen's daily bonus is the wheel; the menu's is the chest panel.
  PrizeWheelView::Build(controller, canvas);
  controller.dailyBonus.prizeWheel = true;
  if (parts.tutorials) TutorialPanelView::Build(controller, canvas);
  // Built after the play panels so that a message covers them; the loading panels alone come later
  // and cover even a message.
  canvas.AddComponent<MessageScript>().messagePanel = &MessagePanelView::Build(canvas);
  if (parts.loading) LoadingPanelsView::Build(controller, canvas);
  // Stays after the grid and the letter circle, which are registered with the controller by then.
  controller.spelledWordCheck.SetupWordCheck();
}
