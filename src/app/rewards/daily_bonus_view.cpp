/*
 * Builds the daily bonus panel and gives it to the controller's daily bonus logic, which runs it
 * from then on. The parts reach that logic through the slots of one ItemScript: the chests, the
 * coin with its prompt, and the closing buttons. Presses go the other way, each listener calling
 * into controller.dailyBonus.
 */
#include "app/rewards/daily_bonus_view.h"

#include <string>

#include "core/item_script.h"
#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/sound_source.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kPaperSize{640, 720};
constexpr Vec2 kChestSize{170, 150};
constexpr float kChestGap = 190;
constexpr Vec2 kButtonSize{260, 90};

// A closed chest; pressing it opens it.
GameObject& Chest(GameManager& controller, GameObject& parent, int index) {
  // Index 1 stands in the middle: the three chests land at x = -190, 0 and 190. At 170 wide they
  // keep a gap of 20, so kChestGap has to stay above the chest width.
  GameObject& chest = UiFactory::Picture(parent, DailyBonusView::kChest + std::to_string(index),
                                         {(index - 1) * kChestGap, 20}, kChestSize, "chest_closed")
                          .gameObject();
  auto& button = chest.AddComponent<engine::Button>();
  chest.AddComponent<engine::SoundSource>();
  GameObject* self = &chest;
  // The update is a coroutine and has to be started through the controller. It receives the
  // pressed chest, which is how one handler serves all three.
  button.AddListener([&controller, self] { controller.StartCoroutine(controller.dailyBonus.DailyBonusUpdate(*self)); });
  return chest;
}

}  // namespace

void DailyBonusView::Build(GameManager& controller, GameObject& canvas) {
  GameObject& root = UiFactory::DimmedPanel(canvas, kPanel);
  auto& panel = root.AddComponent<ItemScript>();
  GameObject& paper = UiFactory::Box(root, "Paper", {0, 0}, kPaperSize, UiFactory::Paper()).gameObject();
  engine::Image& ribbon = UiFactory::Box(paper, "TitleBar", {0, -kPaperSize.y / 2 + 6}, {420, 84}, UiFactory::Ribbon());
  UiFactory::Text(ribbon.gameObject(), "Title", {0, -4}, {400, 80}, ScreenText::Of("جایزه روزانه"), 40, Color::White(),
                  true);
  panel.orginalUI = &ribbon;
  ribbon.gameObject().AddComponent<engine::SoundSource>();

  // Pushed in index order, so a position in eventHidden matches the number in the chest's name.
  for (int i = 0; i < kChests; ++i) panel.eventHidden.push_back(&Chest(controller, paper, i));
  engine::Image& coin = UiFactory::Coin(paper, kCoin, {0, 20}, 110);
  // The coin is centred on the same spot as the middle chest and lies over it; without this it
  // would take the presses meant for that chest.
  coin.raycastTarget = false;
  panel.textUI = &UiFactory::Text(coin.gameObject(), kCoinAmount, {0, 95}, {300, 70}, "", 52, UiPalette::kGoldDark, true);
  engine::Label& prompt = UiFactory::Text(paper, "Prompt", {0, -180}, {560, 60},
                                          ScreenText::Of("یکی از صندوق‌ها را باز کن!"), 32, UiPalette::kInk);
  panel.eventShow = {&coin.gameObject(), &prompt.gameObject()};

  // Shown once a chest is tapped.
  engine::Image& done = UiFactory::Fill(paper, kDone, {0, 230}, {kPaperSize.x - 40, 120}, Color::White().WithAlpha(0));
  UiFactory::ActionButton(done.gameObject(), kOk, {-140, 0}, kButtonSize, UiPalette::kGreen, UiPalette::kGreenDark,
                          ScreenText::Of("قبول"))
      .AddListener([&controller] { controller.dailyBonus.DailyBonusClose(); });
  UiFactory::ActionButton(done.gameObject(), kAgain, {140, 0}, kButtonSize, UiPalette::kRibbon,
                          UiPalette::kRibbonDark, ScreenText::Of("یک شانس دیگر"))
      .AddListener([&controller] { controller.StartCoroutine(controller.dailyBonus.FastNewChance()); });
  // The transparent strip is the parent of both buttons, so this one slot shows or hides them
  // together.
  panel.warningUI = &done;

  root.SetActive(false);
  controller.dailyBonus.dailyBonusPanel = &panel;
}
