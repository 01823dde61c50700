/*
 * Builds the hint button, its discount panel and the free hint button, and gives the controller
 * what it needs to drive them. Presses go to the controller's hints; in return the hints get the
 * offer's ItemScript and the free button's object. The offer and the free button start hidden. The
 * listeners keep a reference to the controller, so it must outlive the canvas.
 */
#include "app/assist/hint_buttons_view.h"

#include <cmath>
#include <numbers>

#include "core/item_script.h"
#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/animator.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "screen/game_manager.h"

using engine::GameObject;
using engine::Vec2;

namespace {
// Beside the letter circle, opposite the rearrange button.
constexpr Vec2 kHintButton{-275, 520};
// Y grows downwards, so this is above the hint button: the free button is 72 high and ends at 456,
// 16 short of the hint's top edge at 472.
constexpr Vec2 kFreeHintButton{-275, 420};
constexpr Vec2 kButtonSize{120, 96};
// Under the hint button, clear of the circle.
constexpr Vec2 kOfferPanel{-275, 596};
constexpr Vec2 kHintOfferSize{120, 40};

void RegisterGuessWord() {
  if (engine::Animator::HasClip("GuessWord")) return;
  engine::AnimationClip pulse;
  pulse.duration = 0.9f;
  // Two beats, back to the resting size.
  pulse.apply = [](GameObject& o, const engine::AnimationClip::Pose& start, float t) {
    // The absolute sine peaks twice: the factor is 1 at t = 0, 1.18 at 0.25, 1 at 0.5, 1.18 at
    // 0.75 and 1 again at the end. It multiplies the scale held at the start, so the beats do not
    // add up from frame to frame.
    const float beat = 1 + 0.18f * std::abs(std::sin(2 * std::numbers::pi_v<float> * t));
    o.localScale = {start.scale.x * beat, start.scale.y * beat};
  };
  engine::Animator::RegisterClip("GuessWord", std::move(pulse));
}
}  // namespace

void HintButtonsView::Build(GameManager& controller, GameObject& canvas) {
  RegisterGuessWord();
  engine::Label& hint = UiFactory::LabelledButton(canvas, kHint, kHintButton, kButtonSize, UiPalette::kGreen,
                                                  UiPalette::kGreenDark, ScreenText::Of("راهنما"));
  // Moves the caption up to make room for the price, which takes the lower part of the same
  // button.
  hint.gameObject().localPosition = {0, -14};
  GameObject& hintButton = *hint.gameObject().parent();
  engine::Label& price = UiFactory::Text(hintButton, "HintPrice", {0, 26}, {kButtonSize.x, 36}, "", 28,
                                         UiPalette::kGold, true);
  // The offer's panel writes the (discounted) price onto the hint button.
  engine::Image& offer = UiFactory::Card(canvas, kHintOffer, kOfferPanel, kHintOfferSize, UiPalette::kRed);
  engine::Label& countdown = UiFactory::Text(offer.gameObject(), kHintOfferCountdown, {0, 0}, kHintOfferSize, "",
                                             24, engine::Color::White(), true);
  auto& item = offer.gameObject().AddComponent<ItemScript>();
  item.mainTextUI = &price;
  item.textUI = &countdown;
  offer.gameObject().SetActive(false);
  controller.hints.hintOffer = &item;
  // The animator sits on the button, so caption and price pulse with it; the offer's panel is a
  // child of the canvas and stays still.
  controller.levelStartUp.guessWordEffect = &hintButton.AddComponent<engine::Animator>();
  UiFactory::ButtonOf(hint).AddListener([&controller] { controller.hints.DisplayAWord(); });

  engine::Button& free = UiFactory::ActionButton(canvas, kFreeHint, kFreeHintButton, {120, 72}, UiPalette::kGold,
                                                 UiPalette::kGoldDark, ScreenText::Of("▶ رایگان"));
  free.AddListener([&controller] { controller.hints.FreeHints(); });
  free.gameObject().SetActive(false);
  controller.hints.freeHintsButton = &free.gameObject();
}
