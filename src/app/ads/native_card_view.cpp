/*
 * Builds the small and the large card of one ad slot and stores their widgets in the slot's Native
 * fields, which are how the slot reaches them later. Build makes a holder that stays active and
 * carries the slot, puts the small card inside it and lets BuildBigCard place the large one higher
 * up in the tree. Presses go the other way, from the buttons to the slot: the small card leads to
 * Call, both call to action buttons to Click and the close button to Close. The texts start empty
 * and both cards start hidden.
 */
#include "app/ads/native_card_view.h"

#include "ads/native_banners.h"
#include "framework/ui_factory.h"
#include "platform/engine/animator.h"
#include "platform/engine/backend.h"
#include "platform/engine/button.h"
#include "platform/engine/fade_group.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Vec2 kIconSize{110, 110};
constexpr Vec2 kPictureSize{600, 320};
constexpr float kPopSeconds = 0.25f;

// The large card pops in from a little smaller and shrinks a little as it goes.
void RegisterFrames() {
  // The clips are found by name and shared by all slots, so a second card's Build must not
  // register them again.
  if (engine::Animator::HasClip("OpenFrame")) return;
  using Pose = engine::AnimationClip::Pose;
  // The scale is set outright and not multiplied onto the current one: 0.9 at the start, 0.95
  // halfway, 1 at the end. A run that is cut short therefore leaves no error for the next one.
  // CloseFrame mirrors it from 1 to 0.9, the size at which the next opening begins.
  engine::Animator::RegisterClip("OpenFrame", {kPopSeconds, false, [](GameObject& o, const Pose&, float t) {
                                                 const float s = 0.9f + 0.1f * t;
                                                 o.localScale = {s, s};
                                               }});
  engine::Animator::RegisterClip("CloseFrame", {kPopSeconds, false, [](GameObject& o, const Pose&, float t) {
                                                  const float s = 1 - 0.1f * t;
                                                  o.localScale = {s, s};
                                                }});
}

engine::Image& Picture(GameObject& parent, const char* name, Vec2 position, Vec2 size) {
  engine::Image& image = UiFactory::Fill(parent, name, position, size, Color::White());
  // A press on a picture goes to what lies under it, so the small card's icon does not keep its
  // card from opening.
  image.raycastTarget = false;
  return image;
}

// The small card sits in its slot anywhere on the screen; the large one covers the whole screen. It
// repeats the card's title and call to action under its picture; they are copied as it opens.
struct BigCard {
  engine::Label* title = nullptr;
  engine::Label* action = nullptr;
};

// On the canvas itself, over the screen built so far: a button built after the card into the same
// page would otherwise show through its dim.
BigCard BuildBigCard(NativeBanners& slot, GameObject& holder) {
  // Climbs until the parent is the top of the tree and stops one step below it. With root, canvas,
  // page and holder the steps are holder, page, canvas: the canvas has a parent, but that parent
  // has none. A holder without a grandparent is used itself.
  GameObject* canvas = &holder;
  while (canvas->parent() && canvas->parent()->parent()) canvas = canvas->parent();
  GameObject& big = UiFactory::Node(*canvas, NativeCardView::kBigCard, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
  big.AddComponent<engine::FadeGroup>();
  slot.Native.BanerAnim = &big.AddComponent<engine::Animator>();
  UiFactory::Fill(big, "Dim", {0, 0}, big.size, Color::Black().WithAlpha(0.75f));
  constexpr float kPictureY = -70;
  // The frame is 520 high around the middle, from -260 to 260. The picture takes -230 to 90, which
  // leaves the lower strip for the icon, title and button.
  const float frameHeight = kPictureSize.y + 200;
  UiFactory::Box(big, "Frame", {0, 0}, {kPictureSize.x + 40, frameHeight}, UiFactory::Paper(28));
  slot.Native.LandscapeBanner = &Picture(big, "Picture", {0, kPictureY}, kPictureSize);
  // The middle of that strip: -70 + 160 + 85 = 175, so the 90 high icon reaches from 130 to 220.
  const float below = kPictureY + kPictureSize.y / 2 + 85;
  slot.Native.Icon = &Picture(big, "Icon", {kPictureSize.x / 2 - 45, below}, {90, 90});
  BigCard card;
  card.title = &UiFactory::Text(big, "Title", {20, below}, {330, 60}, "", 30, UiPalette::kInk, true);
  card.title->style.align = engine::HorizontalAlign::Right;
  card.action = &UiFactory::LabelledButton(big, NativeCardView::kBigCallToAction, {-kPictureSize.x / 2 + 90, below}, {170, 80},
                                           UiPalette::kGreen, UiPalette::kGreenDark, "");
  card.action->style.size = 26;
  UiFactory::ButtonOf(*card.action).AddListener([&slot] { slot.Click(); });
  engine::Button& close =
      UiFactory::CloseButton(big, NativeCardView::kClose, {kPictureSize.x / 2 + 10, -frameHeight / 2 + 10}, 80);
  close.AddListener([&slot] { slot.Close(); });
  slot.Native.BigBanner = &big;
  big.SetActive(false);
  return card;
}

}  // namespace

NativeBanners& NativeCardView::Build(GameObject& parent, Vec2 position, const ZoneAds& zone,
                                     const AdSettings& setting) {
  RegisterFrames();
  GameObject& holder = UiFactory::Node(parent, "NativeAd", position, kSize);
  auto& slot = holder.AddComponent<NativeBanners>();
  slot.Zone = zone;
  slot.Setting = setting;

  GameObject& card = UiFactory::Box(holder, kCard, {0, 0}, kSize, UiFactory::Paper(24)).gameObject();
  // Read from the right: the badge and icon, the texts, then the call to action on the left.
  slot.Native.SmallIcon = &Picture(card, "Icon", {kSize.x / 2 - 75, 0}, kIconSize);
  // The badge straddles the card's top edge near its left corner: its middle is at -71, so it
  // spans -85 to -57 while the card begins at -75.
  UiFactory::Card(card, "Badge", {-kSize.x / 2 + 44, -kSize.y / 2 + 4}, {64, 28}, UiPalette::kGold);
  UiFactory::Text(card, "BadgeText", {-kSize.x / 2 + 44, -kSize.y / 2 + 4}, {64, 28}, "تبلیغ", 18, UiPalette::kInk, true);
  slot.Native.Title = &UiFactory::Text(card, "Title", {25, -36}, {300, 44}, "", 28, UiPalette::kInk, true);
  slot.Native.Description = &UiFactory::Text(card, "Description", {25, 20}, {300, 76}, "", 20, UiPalette::kInk);
  slot.Native.Title->style.align = slot.Native.Description->style.align = engine::HorizontalAlign::Right;
  engine::Label& action = UiFactory::LabelledButton(card, kCallToAction, {-kSize.x / 2 + 90, 0}, {150, 76},
                                                    UiPalette::kGreen, UiPalette::kGreenDark, "");
  action.style.size = 26;
  UiFactory::ButtonOf(action).AddListener([&slot] { slot.Click(); });
  // The slot gets the whole button as well as its label, because hiding the label alone would
  // leave an empty button.
  slot.Native.CallToAction = &UiFactory::ButtonOf(action).gameObject();
  slot.Native.CallToActionText = &action;
  slot.Native.Root = &card;
  card.SetActive(false);

  const BigCard big = BuildBigCard(slot, holder);
  // The label pointers are captured by value, since the local struct ends with Build while the
  // labels live on in the tree. The texts are copied at the press, before Call, because at build
  // time they are still empty.
  card.AddComponent<engine::Button>().AddListener([&slot, big] {
    big.title->SetText(slot.Native.Title->text());
    big.action->SetText(slot.Native.CallToActionText->text());
    slot.Call();
  });
  return slot;
}
