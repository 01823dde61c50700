/*
 * Builds the prize wheel panel: a turning wheel with coin labels, a fixed hub and pointer over it,
 * and the two buttons that start and stop the spin. The view only lays out and connects;
 * PrizeWheelScript gets the wheel, the pointer's animator, the labels and the amounts, and does
 * the turning and paying. The daily bonus and the script are linked both ways, so the bonus can
 * bring up the wheel and the wheel can report back.
 */
#include "app/rewards/prize_wheel_view.h"

#include <array>
#include <cmath>
#include <string>

#include "board/lock_transform.h"
#include "core/item_script.h"
#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/sound_source.h"
#include "rewards/prize_wheel_script.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeStyle;
using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Vec2 kCentre{0, -40};
constexpr float kDiameter = 600;
// Has to stay below the rim, which is at 300, half the diameter, with room for a label 100 wide.
constexpr float kLabelRadius = 205;
constexpr float kPointerSwing = 22;  // degrees
constexpr float kSwingSeconds = 0.3f;
constexpr Vec2 kWheelButtonSize{300, 96};
// Scene data: what each sector pays, clockwise from the one under the pointer at the start.
constexpr std::array<int, PrizeWheelView::kSectors> kSectorCoins{20, 50, 25, 100, 30, 60, 15, 200, 40, 75, 35, 150};

// The point `radius` from the centre at `degrees` clockwise from straight up (y grows downwards).
Vec2 OnCircle(float degrees, float radius) {
  // At 0 degrees the point is {0, -radius}, straight up; at 90 degrees it is {radius, 0}, on the
  // right. The minus on the cosine is there because y grows downwards.
  const float a = degrees * kPi / 180;
  return {radius * std::sin(a), -radius * std::cos(a)};
}

void RegisterPointerSwings() {
  using Pose = engine::AnimationClip::Pose;
  // One clip for each direction, differing only in the sign. The init-capture copies that sign
  // into the lambda, which is still called after the loop has ended.
  for (const auto& [state, side] : {std::pair{"wheel_arrow_right", 1.f}, std::pair{"wheel_arrow_left", -1.f}})
    engine::Animator::RegisterClip(state, {kSwingSeconds, false, [side = side](GameObject& o, const Pose& p, float t) {
                                             // The sine is 0 at t = 0 and t = 1 and reaches 1 at t
                                             // = 0.5, so the pointer leans out by 22 degrees and
                                             // comes back to the rotation it started from.
                                             o.localRotation = p.rotation + side * kPointerSwing * std::sin(t * kPi);
                                           }});
}

// The turning part: the picture's coloured sectors, sector 0 straight up and the rest counter-clockwise,
// and a coin label in the middle of each, kept upright however the wheel stands.
GameObject& Wheel(GameObject& parent, PrizeWheelScript& script) {
  GameObject& wheel =
      UiFactory::Picture(parent, PrizeWheelView::kWheel, kCentre, {kDiameter, kDiameter}, "prize_wheel").gameObject();
  // With twelve sectors this is 30 degrees.
  const float sector = 360.f / PrizeWheelView::kSectors;
  for (int i = 0; i < PrizeWheelView::kSectors; ++i) {
    // The negative angle runs counter-clockwise: sector 3 is at -90 degrees, which puts its label
    // at about {-205, 0}, left of the centre.
    GameObject& label = UiFactory::Node(wheel, "Sector_" + std::to_string(i),
                                        OnCircle(-sector * static_cast<float>(i), kLabelRadius), {100, 100});
    // The label is a child of the wheel and turns with it; the lock, aimed at the label itself, is
    // what keeps the text upright.
    label.AddComponent<LockTransform>().target = &label;
    auto& item = label.AddComponent<ItemScript>();
    item.textUI = &UiFactory::Text(label, "Coins", {0, -12}, {100, 50}, "", 36, Color::White(), true);
    UiFactory::Coin(label, "Coin", {0, 26}, 30).raycastTarget = false;
    // Label i belongs to amount i of rewardCoins below. The two lists must keep the same length
    // and order, or a sector would show one amount and pay another.
    script.coinAxis.push_back(&item);
  }
  script.rewardCoins.assign(kSectorCoins.begin(), kSectorCoins.end());
  script.wheelAxisPanel = &wheel;
  return wheel;
}

}  // namespace

void PrizeWheelView::Build(GameManager& controller, GameObject& canvas) {
  RegisterPointerSwings();
  GameObject& root = UiFactory::DimmedPanel(canvas, kPanel);
  root.AddComponent<engine::SoundSource>();
  auto& script = root.AddComponent<PrizeWheelScript>();
  engine::Image& ribbon = UiFactory::Box(root, "TitleBar", {0, -470}, {460, 96}, UiFactory::Ribbon());
  UiFactory::Text(ribbon.gameObject(), "Title", {0, -4}, {440, 90}, ScreenText::Of("گردونه شانس"), 44, Color::White(),
                  true);

  // The wheel goes in before the hub and the pointer, so both lie over it. They are children of
  // the panel, not of the wheel, and so stay still while it turns.
  Wheel(root, script);
  ShapeStyle hub;
  hub.fill = UiPalette::kGold;
  hub.fillBottom = UiPalette::kGoldDark;
  hub.stroke = Color::White();
  hub.strokeWidth = 6;
  UiFactory::Disc(root, "Hub", kCentre, 90, hub).raycastTarget = false;

  // The pointer hangs over the rim at the top and swings on each sector it passes.
  GameObject& pointer = UiFactory::Node(root, "WheelArrow", kCentre + Vec2{0, -kDiameter / 2 + 6}, {60, 60});
  engine::Image& tip = UiFactory::Card(pointer, "Tip", {0, 0}, {46, 46}, UiPalette::kRed);
  // Turns the square on its corner so that it points down. The swing clips rotate the parent node,
  // so this angle is kept during a swing.
  tip.gameObject().localRotation = 45;
  tip.raycastTarget = false;
  // The animator belongs on the node, whose centre is the pivot of the swing.
  script.wheelAxisArrow = &pointer.AddComponent<engine::Animator>();

  PrizeWheelScript* wheel = &script;
  engine::Button& start = UiFactory::ActionButton(root, kStart, {0, 390}, kWheelButtonSize, UiPalette::kGreen,
                                                  UiPalette::kGreenDark, ScreenText::Of("بچرخون"));
  start.AddListener([wheel] { wheel->WheelStart(); });
  // Takes exactly the place and size of the start button, so only one of the two should be visible
  // at a time; the script holds both objects and switches between them.
  engine::Button& stop = UiFactory::ActionButton(root, kStop, {0, 390}, kWheelButtonSize, UiPalette::kRed,
                                                 UiPalette::kRedDark, ScreenText::Of("بایست"));
  stop.AddListener([wheel] { wheel->WheelStopAndBegin(); });
  script.startButton = &start.gameObject();
  script.stopButton = &stop.gameObject();

  root.SetActive(false);
  // These links have to be set before the first spin, since the script pays, plays sounds and
  // reports through them.
  script.coins = &controller.coins;
  script.soundBoard = &controller.soundBoard;
  script.dailyBonus = &controller.dailyBonus;
  controller.dailyBonus.dailyPrizeWheel = &script;
}
