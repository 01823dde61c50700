/*
 * Builds a dark pill with one line of text, hides it, and hands its ItemScript to the controller's
 * spelledWordCheck, which reaches the bubble through that pointer.
 */
#include "app/level/alarm_bubble_view.h"

#include "core/item_script.h"
#include "framework/ui_factory.h"
#include "platform/engine/animator.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;

namespace {
constexpr engine::Vec2 kPosition{0, -40};
constexpr engine::Color kNight = Color::Hex(0x231845);
}  // namespace

void AlarmBubbleView::Build(GameManager& controller, GameObject& canvas) {
  engine::ShapeStyle pill;
  pill.fill = kNight.WithAlpha(0.92f);
  pill.radius = 40;
  pill.shadow = 4;
  engine::Image& back = UiFactory::Box(canvas, kBubble, kPosition, {620, 80}, pill);
  // The pill overlays the canvas; as a raycast target it would take presses meant for what lies
  // under it.
  back.raycastTarget = false;
  GameObject& bubble = back.gameObject();
  auto& alarm = bubble.AddComponent<ItemScript>();
  alarm.textUI = &UiFactory::Text(bubble, "AlarmText", {0, -2}, {590, 76}, "", 32, Color::White(), true);
  bubble.AddComponent<engine::Animator>();
  bubble.SetActive(false);
  controller.spelledWordCheck.alreadyWordAlarm = &alarm;
}
