/*
 * Draws the full-screen ad that SimAdPlayer is playing and passes the close press back to it.
 * Create builds the whole tree once; after that the root object is only shown, hidden and
 * refreshed. The player calls PlaybackChanged, while Update redraws the countdown from the
 * player's clock as a video runs. Overlay and player point at each other, so whichever goes first
 * clears the other's pointer, through PlayerGone or OnDestroy.
 */
#include "platform/sim/sim_ad_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/backend.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"

namespace platform {

using engine::Color;
using engine::GameObject;
using engine::ShapeStyle;
using engine::Vec2;

namespace {

constexpr Color kLayer = Color::Hex(0x08070F);
constexpr Color kGold = Color::Hex(0xFFC531);
constexpr Color kGreen = Color::Hex(0x3FBF5A);
constexpr Color kInk = Color::Hex(0x2A1F45);
// Track and bar share this size so that they cover each other; half the height, 9, rounds their
// ends.
constexpr Vec2 kBarSize{560, 18};

GameObject& Node(GameObject& parent, const char* name, Vec2 position, Vec2 size) {
  GameObject& o = parent.AddChild(name);
  o.localPosition = position;
  o.size = size;
  return o;
}

engine::Image& Box(GameObject& parent, const char* name, Vec2 position, Vec2 size, const ShapeStyle& style,
                   bool disc = false) {
  auto& image = Node(parent, name, position, size).AddComponent<engine::Image>();
  image.shape = style;
  image.disc = disc;
  return image;
}

engine::Image& Picture(GameObject& parent, const char* name, Vec2 position, Vec2 size, const AdImage& picture) {
  auto& image = Node(parent, name, position, size).AddComponent<engine::Image>();
  // An ad without a picture gets a plain coloured box, so the layout keeps its shape.
  if (picture.empty()) {
    image.color = Color::Hex(0x2B2547);
    return image;
  }
  auto bitmap = std::make_shared<engine::Bitmap>(picture.width, picture.height);
  // The copy is as long as the pixel vector, so the vector must not hold more than width times
  // height values.
  std::copy(picture.pixels.begin(), picture.pixels.end(), bitmap->Pixels());
  image.sprite = std::move(bitmap);
  return image;
}

engine::Label& Text(GameObject& parent, const char* name, Vec2 position, Vec2 size, const std::string& text,
                    float fontSize, Color color, bool bold = false) {
  auto& label = Node(parent, name, position, size).AddComponent<engine::Label>(text);
  label.style.size = fontSize;
  label.style.color = color;
  label.style.bold = bold;
  return label;
}

}  // namespace

// Build must come first, because PlaybackChanged uses the countdown objects it makes. The closing
// PlaybackChanged hides the overlay when nothing plays, or shows an ad that is already running.
SimAdOverlay& SimAdOverlay::Create(SimAdPlayer& player, const NativeAdContent& ad) {
  GameObject& root = engine::Engine::current().scenes().persistent().CreateObject(kRootName);
  root.localPosition = {engine::kCanvasWidth / 2, engine::kCanvasHeight / 2};
  root.size = {engine::kCanvasWidth, engine::kCanvasHeight};
  // The layer is a raycast target with no handler: a press anywhere on it goes nowhere.
  root.AddComponent<engine::Image>().color = kLayer.WithAlpha(0.96f);
  auto& overlay = root.AddComponent<SimAdOverlay>();
  overlay.Build(ad);
  overlay.player_ = &player;
  player.SetView(&overlay);
  overlay.PlaybackChanged();
  return overlay;
}

// Positions are relative to the parent, with y growing downwards. In the 460 high frame the
// picture spans -220 to 140 and the headline 140 to 230, so they meet without overlapping; a
// change to one needs the other adjusted.
void SimAdOverlay::Build(const NativeAdContent& ad) {
  GameObject& root = gameObject();

  ShapeStyle badge;
  badge.fill = kGold;
  badge.radius = 26;
  engine::Image& badgeBox = Box(root, "Badge", {262, -566}, {140, 56}, badge);
  Text(badgeBox.gameObject(), "Text", {0, -2}, {140, 56}, kBadgeText, 30, kInk, true);

  ShapeStyle close;
  close.fill = Color::White().WithAlpha(0.16f);
  close.stroke = Color::White().WithAlpha(0.85f);
  close.strokeWidth = 3;
  engine::Image& closeDisc = Box(root, kCloseName, {-282, -566}, {88, 88}, close, true);
  Text(closeDisc.gameObject(), "X", {0, -2}, {88, 88}, "✕", 40, Color::White(), true);
  closeDisc.gameObject().AddComponent<engine::Button>().AddListener([this] {
    // player_ is null once the player has gone, and the press then does nothing.
    if (player_) player_->Close();
  });

  ShapeStyle frame;
  frame.fill = Color::Hex(0x1E1A33);
  frame.stroke = Color::White().WithAlpha(0.25f);
  frame.strokeWidth = 2;
  frame.radius = 18;
  // The headline has a strip of the frame below the picture: over the picture it hid the dice.
  engine::Image& frameBox = Box(root, "Frame", {0, -270}, {660, 460}, frame);
  Picture(frameBox.gameObject(), "Picture", {0, -40}, {640, 360}, ad.mainImage);
  Text(frameBox.gameObject(), "Headline", {0, 185}, {600, 90}, ad.headline, 56, Color::White(), true);

  // The icon stands to the right of the texts, which are aligned right towards it: they end at x
  // 160 and the icon starts at 190.
  Picture(root, "Icon", {250, 90}, {120, 120}, ad.icon);
  engine::Label& advertiser =
      Text(root, "Advertiser", {-60, 50}, {440, 50}, ad.advertiser, 32, Color::White(), true);
  advertiser.style.align = engine::HorizontalAlign::Right;
  engine::Label& description =
      Text(root, "Description", {-60, 120}, {440, 90}, ad.description, 26, Color::Hex(0xC9C3E0));
  description.style.align = engine::HorizontalAlign::Right;

  ShapeStyle action;
  action.fill = kGreen;
  action.fillBottom = Color::Hex(0x2A9944);
  action.radius = 40;
  engine::Image& actionBox = Box(root, "Action", {0, 260}, {380, 96}, action);
  Text(actionBox.gameObject(), "Text", {0, -3}, {380, 96}, ad.callToAction, 38, Color::White(), true);

  // Track, bar and number hang under one node, so a single SetActive hides them all for an
  // interstitial.
  countdown_ = &Node(root, "Countdown", {0, 440}, {kBarSize.x, 90});
  ShapeStyle track;
  track.fill = Color::White().WithAlpha(0.18f);
  track.radius = kBarSize.y / 2;
  Box(*countdown_, "Track", {0, 0}, kBarSize, track);
  ShapeStyle bar = track;
  bar.fill = kGold;
  bar_ = &Box(*countdown_, "Bar", {0, 0}, kBarSize, bar);
  bar_->fillMethod = engine::Image::FillMethod::Horizontal;
  bar_->fillOrigin = engine::Image::kOriginSecond;  // drains towards the right, where Persian reading starts
  seconds_ = &Text(*countdown_, "Seconds", {0, 50}, {200, 50}, "", 34, Color::White(), true);
}

// The content is brought up to date before the root is activated, so that a new ad does not appear
// with the bar of the previous one.
void SimAdOverlay::PlaybackChanged() {
  const bool playing = player_ && player_->isPlaying();
  if (playing) {
    gameObject().SetAsLastSibling();  // above anything else kept across scenes
    countdown_->SetActive(player_->isVideo());
    // No real count is -1, so the number is written again even if the new video starts at the
    // value last shown.
    shownSeconds_ = -1;
    ShowProgress();
  }
  gameObject().SetActive(playing);
}

void SimAdOverlay::PlayerGone() {
  player_ = nullptr;
  gameObject().SetActive(false);
}

void SimAdOverlay::Update() {
  // isVideo is also false while nothing plays.
  if (player_ && player_->isVideo()) ShowProgress();
}

void SimAdOverlay::ShowProgress() {
  // Needs a non-null player_. Past this check the video length is above 0, which makes the
  // division below valid.
  if (!player_->isVideo()) return;
  const bool finished = player_->finished();
  const float length = player_->videoSeconds();
  const float left = std::max(0.f, length - player_->elapsedSeconds());
  // Drains from 1 to 0: with 5 of 15 seconds left the bar is a third full. At the end it turns
  // full and green instead of staying empty.
  bar_->fillAmount = finished ? 1 : left / length;
  bar_->shape->fill = finished ? kGreen : kGold;
  // The reward comes with the frame's delayed calls, so the last second shows 1 until it is paid;
  // the small slack keeps the clock's rounding from showing a second too many.
  const int seconds = finished ? 0 : std::max(1, static_cast<int>(std::ceil(left - 0.01f)));
  // The label is touched only when the whole second changes. With 10.005 seconds left, ceil(9.995)
  // gives 10, where the bare value would round up to 11.
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  seconds_->SetText(finished ? "✓" : std::to_string(seconds));
}

// The player may outlive this component and must not keep calling it.
void SimAdOverlay::OnDestroy() {
  if (player_) player_->SetView(nullptr);
  player_ = nullptr;
}

}  // namespace platform
