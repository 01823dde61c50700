#include "app/core/toast_overlay.h"

#include <algorithm>

#include "framework/ui_factory.h"
#include "platform/engine/engine.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/time.h"

namespace {
constexpr float kTextWidth = 580;
constexpr float kMinHeight = 84;
}  // namespace

ToastOverlay& ToastOverlay::Create() {
  // The holder has no name, so only a toast on screen shows among the active objects.
  engine::GameObject& holder = engine::Engine::current().scenes().persistent().CreateObject("");
  auto& toast = holder.AddComponent<ToastOverlay>();
  engine::GameObject& root = UiFactory::Node(holder, "Toast", {engine::kCanvasWidth / 2, engine::kCanvasHeight - 170},
                                             {620, kMinHeight});
  toast.pill_ = &root;
  toast.fade_ = &root.AddComponent<engine::FadeGroup>();
  toast.fade_->blocksRaycasts = false;  // a toast never takes a tap meant for the game
  engine::ShapeStyle pill;
  pill.fill = engine::Color::Hex(0x1B1530).WithAlpha(0.9f);
  pill.radius = 42;
  toast.box_ = &UiFactory::Box(root, "Pill", {0, 0}, root.size, pill).gameObject();
  toast.label_ = &UiFactory::Text(root, "Text", {0, -2}, {kTextWidth, 80}, "", 30, engine::Color::White());
  root.SetActive(false);
  return toast;
}

void ToastOverlay::Show(const std::string& text) {
  text_ = text;
  label_->SetText(text);
  // The pill grows with the text, so that a reminder of two or three lines is read whole.
  label_->gameObject().size = {kTextWidth, engine::kCanvasHeight};
  const float lines = label_->TextSize().y;
  label_->gameObject().size = {kTextWidth, lines + 8};
  pill_->size.y = std::max(kMinHeight, lines + 28);
  box_->size = pill_->size;
  pill_->SetActive(true);
  fade_->alpha = 0;
  fade_->FadeTo(1, 0.15f);
  remaining_ = kShownSeconds;
}

bool ToastOverlay::visible() const { return remaining_ > 0; }

void ToastOverlay::Update() {
  if (remaining_ > 0) {
    // Unscaled time keeps the countdown running when game time is slowed or stopped. The wake-up
    // below asks for a frame when the toast is due to fade, in case the engine idles until then.
    remaining_ -= engine::Time::unscaledDeltaTime;
    if (remaining_ <= 0)
      fade_->FadeTo(0, 0.3f);
    else
      engine::Engine::current().WakeAfter(remaining_);
  } else if (pill_->activeSelf() && !fade_->fading()) {
    pill_->SetActive(false);
  }
}
