/*
 * Assembles the menu around a GameManager in menu mode. The title, the buttons and the native card
 * belong to the MainPage node, while the coin counter, the banner panel and the message panel are
 * given the canvas itself. Views that take both can place a button on the page and open a panel
 * beside it. The controller must exist before the views that receive it.
 */
#include "app/scenes/menu_scene.h"

#include "ads/native_banners.h"
#include "app/ads/banner_panel_view.h"
#include "app/ads/native_card_view.h"
#include "app/audio/sound_toggles_view.h"
#include "app/challenge/challenge_button_view.h"
#include "app/challenge/challenge_panel_view.h"
#include "app/challenge/challenge_tutorial_view.h"
#include "app/core/message_panel_view.h"
#include "app/engagement/share_buttons_view.h"
#include "app/level/chapter_list_view.h"
#include "app/level/support_buttons_view.h"
#include "app/rewards/coin_counter_view.h"
#include "app/rewards/daily_bonus_view.h"
#include "app/rewards/free_coins_view.h"
#include "app/startup/update_button_view.h"
#include "core/game_center.h"
#include "core/message_script.h"
#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/scene.h"
#include "screen/game_manager.h"

using engine::Color;

void MenuScene::Build(engine::Scene& scene) {
  engine::GameObject& canvas = UiFactory::Canvas(scene);
  engine::GameObject& mainPage = UiFactory::Node(canvas, "MainPage", {0, 0}, canvas.size);
  // The last argument picks the title: LanguageOverlayView passes true for the Persian logo and
  // false for the English one. The flag is read while the screen is built, so it has to be settled
  // before this scene loads.
  UiFactory::Logo(mainPage, "GameTitle", {0, -390}, {600, 200}, GameCenter::other_language);
  UiFactory::Text(mainPage, "Tagline", {0, -270}, {600, 60}, ScreenText::Of("بازی کلمات"), 40, Color::White());

  auto& controller = scene.CreateObject("GameManager").AddComponent<GameManager>();
  controller.mainMenu = true;
  CoinCounterView::Build(controller, canvas);
  SoundTogglesView::Build(controller, canvas);
  ChapterListView::Build(controller, canvas, mainPage);
  UpdateButtonView::Build(controller, mainPage);
  SupportButtonsView::Build(controller, mainPage);
  // The shared object is used once here, so no reference is kept; LevelScene keeps one because it
  // builds two sets of buttons from it.
  ShareButtonsView::BuildMenu(ShareButtonsView::Attach(scene), mainPage);
  // Under the buttons, from the first frame and refreshed every while; the maker's games offline.
  NativeCardView::Build(mainPage, {0, 520}, {"Menu", "zone-native-menu", "placement-native-menu"},
                        {.StandardAd = false, .RunStartup = true, .OfflineSupport = true});
  BannerPanelView::Build(canvas);
  FreeCoinsView::Build(controller, canvas, mainPage);
  ChallengeButtonView::Build(controller, mainPage);
  ChallengePanelView::Build(controller, canvas);
  ChallengeTutorialView::Build(controller, canvas, mainPage);
  DailyBonusView::Build(controller, canvas);
  // The right side of an assignment is evaluated first, so the panel is built before the
  // MessageScript is added to the canvas.
  canvas.AddComponent<MessageScript>().messagePanel = &MessagePanelView::Build(canvas);
}
