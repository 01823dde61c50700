/*
 * Builds the panel that introduces the daily challenge, and a pointer text on the main page below
 * the challenge button. Both start hidden and are reached through the ItemScript given to
 * controller.challengeMenu. The start button only calls StartChallengeTutorial, so moving on from
 * the panel is up to the menu code.
 */
#include "app/challenge/challenge_tutorial_view.h"

#include "app/challenge/challenge_button_view.h"
#include "core/item_script.h"
#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {
constexpr Vec2 kPaperSize{600, 520};
}

void ChallengeTutorialView::Build(GameManager& controller, GameObject& canvas, GameObject& mainPage) {
  GameObject& root = UiFactory::DimmedPanel(canvas, kPanel);
  root.SetActive(false);
  auto& panel = root.AddComponent<ItemScript>();
  GameObject& paper = UiFactory::Box(root, "Paper", {0, 0}, kPaperSize, UiFactory::Paper()).gameObject();
  engine::Image& ribbon = UiFactory::Box(paper, "TitleBar", {0, -kPaperSize.y / 2 + 6}, {420, 84}, UiFactory::Ribbon());
  UiFactory::Text(ribbon.gameObject(), "Title", {0, -4}, {400, 80}, ScreenText::Of("چالش روزانه"), 40, Color::White(),
                  true);
  UiFactory::Text(paper, "Text", {0, -30}, {520, 220},
                  ScreenText::Of("هر روز یک مرحله تازه با زمان محدود! کلمه بساز، امتیاز بگیر و سکه جایزه ببر."), 30,
                  UiPalette::kInk);
  UiFactory::ActionButton(paper, kStart, {0, 170}, {300, 90}, UiPalette::kGreen, UiPalette::kGreenDark,
                          ScreenText::Of("بزن بریم"))
      .AddListener([&controller] { controller.challengeMenu.StartChallengeTutorial(); });

  // Under the challenge button, pointing up at it.
  GameObject* button = mainPage.Find(ChallengeButtonView::kButton);
  // ChallengeButtonView::Build should run first. With its button at y = 30 the pointer lands at
  // 110, which leaves 10 between them; if no button is found, it falls back to y = 80.
  const Vec2 below = (button ? button->localPosition : Vec2{}) + Vec2{0, 80};
  engine::Label& pointer = UiFactory::Text(mainPage, kPointer, below, {420, 50}, ScreenText::Of("▲ چالش روزانه باز شد!"),
                                           30, UiPalette::kGold, true);
  pointer.gameObject().SetActive(false);
  // The pointer is a child of the main page, so hiding the panel does not hide it; it is switched
  // through this entry.
  panel.eventHidden = {&pointer.gameObject()};
  controller.challengeMenu.challengeTutorial = &panel;
}
