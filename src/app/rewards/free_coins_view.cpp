/*
 * Builds the menu's free-coins button and the panel it opens. The panel carries a FreeCoins
 * component that holds the rows and handles their presses; for actions that belong to the
 * controller it is given small callbacks. So a press runs from the row to FreeCoins, and for a
 * video, Instagram or the app counter it can go on to the controller. The rows sit in a one-column
 * grid that places them, which is why each is created at position zero.
 */
#include "app/rewards/free_coins_view.h"

#include <functional>
#include <string>

#include "core/item_script.h"
#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/backend.h"
#include "platform/engine/grid_layout.h"
#include "rewards/free_coins.h"
#include "screen/escape_scipt.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Half of this size gives the paper's edges, from which the ribbon and the close button are
// placed; changing it moves both.
constexpr Vec2 kFreeCoinsPaperSize{620, 900};
constexpr Vec2 kRowSize{540, 124};
constexpr float kRowGap = 16;
// Under the line that names the panel; the rows shown stack from its top, the hidden leave no gap.
constexpr float kRowsTop = -310;
// The space from -310 to 420 is 730 high. Five rows take 5 * 124 + 4 * 16 = 684, so all of them
// fit; a sixth would need 824 and run past the bottom.
constexpr float kRowsBottom = 420;

// One entry: the row is the button; its text on the right, its coins on the left.
ItemScript& Row(GameObject& rows, const char* name, const std::string& text, Color top, Color bottom,
                std::function<void()> press) {
  // The button's own caption stays empty, because the row lays out separate labels for its text,
  // detail and coins. The caption still serves to reach the button, which is its parent.
  engine::Label& face = UiFactory::LabelledButton(rows, name, {0, 0}, kRowSize, top, bottom, "");
  GameObject& row = *face.gameObject().parent();
  UiFactory::ButtonOf(face).AddListener(std::move(press));
  auto& item = row.AddComponent<ItemScript>();
  item.textUI = &UiFactory::Text(row, "Text", {70, -10}, {380, 56}, text, 34, Color::White(), true);
  engine::Label& detail = UiFactory::Text(row, "Detail", {70, 32}, {380, 36}, "", 22, Color::White().WithAlpha(0.85f));
  engine::Label& coins = UiFactory::Text(row, "Coins", {-170, 0}, {110, 56}, "", 32, UiPalette::kInk, true);
  // The coin lies on top of the row, so it must let a press through to the button beneath.
  UiFactory::Coin(row, "Coin", {-236, 0}, 46).raycastTarget = false;
  item.mainTextUI = &coins;
  // The first entry is the same label as textUI and the second is the smaller detail line; code
  // that uses these by index depends on this order.
  item.extraTextUI = {item.textUI, &detail};
  return item;
}

}  // namespace

void FreeCoinsView::Build(GameManager& controller, GameObject& canvas, GameObject& mainPage) {
  GameObject& panel =
      UiFactory::Fill(canvas, kPanel, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight}, Color::Black().WithAlpha(0.6f))
          .gameObject();
  // Hidden before it can join the back key's list: only a shown panel is closed by it.
  panel.SetActive(false);
  // EscapeScipt is what ties the panel to the back key; the close button below goes through the
  // same component.
  auto& escape = panel.AddComponent<EscapeScipt>();
  auto& coins = panel.AddComponent<FreeCoins>();
  GameObject& paper = UiFactory::Box(panel, "Paper", {0, 0}, kFreeCoinsPaperSize, UiFactory::Paper()).gameObject();
  engine::Image& ribbon = UiFactory::Box(paper, "TitleBar", {0, -kFreeCoinsPaperSize.y / 2 + 6}, {420, 84}, UiFactory::Ribbon());
  UiFactory::Text(ribbon.gameObject(), "Title", {0, -4}, {400, 80}, ScreenText::Of("سکه رایگان"), 40, Color::White(),
                  true);
  UiFactory::Text(paper, "Text", {0, -350}, {540, 60}, ScreenText::Of("راه‌های گرفتن سکه"), 28, UiPalette::kInk);

  // A node is placed by its middle, so the two limits become a centre of (-310 + 420) / 2 = 55 and
  // a height of 730.
  GameObject& rows = UiFactory::Node(paper, "Rows", {0, (kRowsTop + kRowsBottom) / 2}, {kRowSize.x, kRowsBottom - kRowsTop});
  auto& stack = rows.AddComponent<engine::GridLayout>();
  stack.cellSize = kRowSize;
  stack.spacing = {0, kRowGap};
  stack.constraint = engine::GridLayout::Constraint::FixedColumnCount;
  stack.constraintCount = 1;
  // Rows fill from the top edge, so when some are hidden the rest move up and the free space
  // gathers at the bottom.
  stack.childAlignment = engine::GridLayout::Alignment::UpperCenter;

  // The row listeners copy this pointer, so they do not depend on a local variable once Build has
  // returned. The component itself has to outlive the rows, which it does as part of their panel.
  FreeCoins* c = &coins;
  coins.coins = &controller.coins;
  coins.controller = &controller;
  // FreeCoins reaches the ads, Instagram and the app counter through these callbacks. Set them
  // before the panel can be opened, since the rows' presses lead to the component that holds them.
  coins.playVideoAds = [&controller] { controller.levelAds.PlayVideoAds(); };
  coins.openInstagram = [&controller] { return controller.OpenInstagram(); };
  coins.openAppCounter = [&controller] { return controller.completion.OpenAppCounter(); };
  coins.videoAds = &Row(rows, kVideo, ScreenText::Of("تماشای ویدیو"), UiPalette::kGreen, UiPalette::kGreenDark,
                        [c] { c->PlayVideoAds(); });
  coins.videoAds->SetMainText("40");
  // Created without text, as the other-game row is; both labels are filled later through the item.
  coins.followInstagram = &Row(rows, kInstagram, "", UiPalette::kRibbon, UiPalette::kRibbonDark,
                               [c] { c->OpenInstagram(); });
  engine::Image& badge = UiFactory::Card(coins.followInstagram->gameObject(), kFollowBadge, {250, -50}, {40, 40},
                                         UiPalette::kRed);
  badge.raycastTarget = false;
  // The badge is kept in the item's image slot so that it can be switched apart from the row. It
  // hangs near the row's upper right corner and, like the coin, lets presses through.
  coins.followInstagram->orginalUI = &badge;
  coins.pelkoGame = &Row(rows, kPelko, ScreenText::Of("نصب بازی پلکو"), UiPalette::kGold, UiPalette::kGoldDark,
                         [c] { c->PelkoSupport(); });
  coins.otherGames = &Row(rows, kOtherGame, "", UiPalette::kGold, UiPalette::kGoldDark,
                          [c] { c->OtherGamesSupport(); });
  coins.gameSupport = &Row(rows, kComment, ScreenText::Of("نظر بدهید"), UiPalette::kRed, UiPalette::kRedDark,
                           [c] { c->OnSupport(); });
  // These three rows start hidden and are shown one by one when their offer applies; the grid then
  // gives each its place, in the order of creation.
  for (ItemScript* item : {coins.pelkoGame, coins.otherGames, coins.gameSupport}) item->gameObject().SetActive(false);

  engine::Label& close = UiFactory::LabelledButton(paper, kClose, {kFreeCoinsPaperSize.x / 2 - 40, -kFreeCoinsPaperSize.y / 2 + 40},
                                                   {72, 72}, UiPalette::kRed, UiPalette::kRedDark, "✕");
  // Closes through EscapeScipt instead of just hiding the panel, so that the button and the back
  // key take the same path.
  UiFactory::ButtonOf(close).AddListener([&escape, &panel] { escape.Close(panel); });

  UiFactory::ActionButton(mainPage, kButton, {0, -75}, {340, 90}, UiPalette::kGold, UiPalette::kGoldDark,
                          ScreenText::Of("سکه رایگان"))
      .AddListener([&panel] { panel.SetActive(true); });
  // Brings the panel in front of what is already on the canvas. Anything added to the canvas
  // afterwards still lies above it.
  panel.SetAsLastSibling();
}
