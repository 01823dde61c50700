#include "app/rewards/coin_counter_view.h"

#include <algorithm>

#include "core/item_script.h"
#include "framework/ui_factory.h"
#include "platform/engine/animator.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/particle_burst.h"
#include "platform/engine/sound_source.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeStyle;
using engine::Vec2;

namespace {
constexpr Vec2 kTopLeft{-0.5f, -0.5f};
constexpr Vec2 kCounterOffset{140, 70};
constexpr Vec2 kPillSize{210, 72};
// Long enough for the hold, the flight and the count; the copy then fades and hides.
constexpr float kCopyShownSeconds = 2.4f;
constexpr const char* kCopyAppearance = "CoinCounterCopy";

// A pill with a coin on its left and the balance; the label carries the counter's sound source.
engine::Label& Pill(GameObject& parent, const char* name) {
  ShapeStyle style;
  style.fill = Color::Hex(0x2B1D6B).WithAlpha(0.85f);
  style.stroke = UiPalette::kGold.WithAlpha(0.7f);
  style.strokeWidth = 3;
  style.radius = kPillSize.y / 2;
  engine::Image& pill = UiFactory::Box(parent, name, kCounterOffset, kPillSize, style);
  GameObject& p = pill.gameObject();
  p.anchor = kTopLeft;
  UiFactory::Coin(p, "Coin", {-kPillSize.x / 2 + 36, 0}, 60);
  engine::Label& number = UiFactory::Text(p, "Number", {28, -2}, {140, 64}, "", 36, Color::White(), true);
  number.gameObject().AddComponent<engine::SoundSource>();
  return number;
}

engine::ParticleBurst& Burst(GameObject& parent, const char* name) {
  GameObject& o = UiFactory::Node(parent, name, {-kPillSize.x / 2 + 36, 0}, {60, 60});
  auto& burst = o.AddComponent<engine::ParticleBurst>();
  burst.color = UiPalette::kGold;
  burst.lifetime = 0.6f;
  burst.gravity = 300;
  o.SetActive(false);
  return burst;
}

// Remembers a state for the flight to replay, leaving the object's pose as it is.
void SetState(engine::Animator& animator, const char* state) {
  auto* fade = animator.gameObject().GetComponent<engine::FadeGroup>();
  const float alpha = fade ? fade->alpha : 1;
  animator.Play(state);
  animator.Stop();
  if (fade) fade->alpha = alpha;
}

void RegisterCopyAppearance() {
  engine::AnimationClip clip;
  clip.duration = kCopyShownSeconds;
  clip.apply = [](GameObject& o, const engine::AnimationClip::Pose&, float t) {
    if (auto* fade = o.GetComponent<engine::FadeGroup>()) fade->alpha = std::min({1.f, t / 0.08f, (1 - t) / 0.15f});
  };
  engine::Animator::RegisterClip(kCopyAppearance, std::move(clip));
}

ItemScript& CopyCounter(GameObject& parent) {
  engine::Label& number = Pill(parent, "CoinsFake");
  GameObject& panel = *number.gameObject().parent();
  auto& item = panel.AddComponent<ItemScript>();
  item.textUI = &number;
  item.eventShow = {&Burst(panel, "Burst").gameObject()};
  panel.AddComponent<engine::FadeGroup>();
  auto& animator = panel.AddComponent<engine::Animator>();
  SetState(animator, kCopyAppearance);
  animator.onFinished = [&panel](const std::string&) { panel.SetActive(false); };
  panel.SetActive(false);
  return item;
}

ItemScript& Badge(GameObject& parent) {
  GameObject& o = UiFactory::Node(parent, "AddCoinsEffect", {0, 0}, {170, 76});
  auto& item = o.AddComponent<ItemScript>();
  ShapeStyle style;
  style.fill = Color::Hex(0x2B1D6B).WithAlpha(0.9f);
  style.stroke = UiPalette::kGold;
  style.strokeWidth = 3;
  style.radius = 38;
  style.shadow = 6;
  // Centred on its coin, so the coin is what starts on the reward's icon and lands on the counter; the
  // amount stands to the coin's right, as the counter's number does, so that it stays on screen there.
  UiFactory::Box(o, "Back", {45, 0}, o.size, style);
  item.textUI = &UiFactory::Text(o, "Amount", {72, -2}, {110, 64}, "", 36, UiPalette::kGold, true);
  UiFactory::Coin(o, "Coin", {0, 0}, 56);
  item.orginalUI = o.Find("Coin")->GetComponent<engine::Image>();
  o.AddComponent<engine::FadeGroup>();
  SetState(o.AddComponent<engine::Animator>(), "OpenBox");
  o.SetActive(false);
  return item;
}
}  // namespace

void CoinCounterView::Build(GameManager& controller, GameObject& parent) {
  RegisterCopyAppearance();
  engine::Label& number = Pill(parent, "CoinsMain");
  GameObject& main = *number.gameObject().parent();
  controller.coins.coinsMain = &main;
  controller.coins.coinsNumberText = &number;
  controller.coins.coinsNumberEffect = &Burst(main, "Burst");
  controller.coins.coinsFake = &CopyCounter(parent);
  controller.coins.addCoinsEffect = &Badge(parent);
  controller.coins.CoinsUpdate();
}
