/*
 * Puts the daily challenge button on the main page and gives its ItemScript to
 * controller.challengeMenu, through which the button and its two marks can be reached. The button
 * and both marks start inactive. A press only calls Menu_OpenDailyChallenge, so the controller has
 * to outlive the button.
 */
#include "app/challenge/challenge_button_view.h"

#include "core/item_script.h"
#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/button.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {
// Below the free coins, above the play button.
constexpr Vec2 kPosition{0, 30};
constexpr Vec2 kSize{340, 90};

// The disc ignores raycasts so that it cannot take a tap meant for the button under it.
GameObject& Mark(GameObject& button, const char* name, Vec2 position, Color fill, const std::string& text) {
  engine::Image& disc = UiFactory::Card(button, name, position, {44, 44}, fill);
  disc.raycastTarget = false;
  UiFactory::Text(disc.gameObject(), "Text", {0, -1}, {44, 44}, text, 26, Color::White(), true);
  disc.gameObject().SetActive(false);
  return disc.gameObject();
}
}  // namespace

void ChallengeButtonView::Build(GameManager& controller, GameObject& mainPage) {
  engine::Label& face = UiFactory::LabelledButton(mainPage, kButton, kPosition, kSize, UiPalette::kGold,
                                                  UiPalette::kGoldDark, ScreenText::Of("چالش روزانه"));
  engine::Button& press = UiFactory::ButtonOf(face);
  press.AddListener([&controller] { controller.challengeMenu.Menu_OpenDailyChallenge(); });
  // The factory hands back the text; its parent is the button object that carries the item and the
  // marks.
  GameObject& button = *face.gameObject().parent();
  auto& item = button.AddComponent<ItemScript>();
  item.buttonItem = &press;
  // y grows downwards, so the marks sit at the top corners: here x = 340 / 2 - 10 = 160 and y =
  // -90 / 2 + 8 = -37.
  item.eventHidden = {&Mark(button, kNewMark, {kSize.x / 2 - 10, -kSize.y / 2 + 8}, UiPalette::kRed, "!")};
  engine::Image& notWon = UiFactory::Picture(button, kNotWonMark, {-kSize.x / 2 + 10, -kSize.y / 2 + 8}, {48, 48},
                                             "trophy_badge");
  notWon.raycastTarget = false;
  notWon.gameObject().SetActive(false);
  item.eventShow = {&notWon.gameObject()};
  button.SetActive(false);
  controller.challengeMenu.challengeButton = &item;
}
