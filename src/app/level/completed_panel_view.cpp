#include "app/level/completed_panel_view.h"

#include "ads/native_banners.h"
#include "ads/native_request_ad.h"
#include "app/ads/native_card_view.h"
#include "core/game_connect.h"
#include "core/item_script.h"
#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/label.h"
#include "platform/engine/sound_source.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeStyle;
using engine::Vec2;

namespace {
constexpr Vec2 kFrameSize{600, 760};
constexpr Vec2 kButtonSize{300, 96};
constexpr int kRays = 12;

// Gold rays behind the badge whose picture tells a level from a chapter.
void BuildStarBurst(GameManager& controller, GameObject& frame) {
  GameObject& burst = UiFactory::Node(frame, "StarBurst", {0, -110}, {280, 280});
  for (int i = 0; i < kRays; ++i) {
    engine::Image& ray = UiFactory::Fill(burst, "Ray", {0, 0}, {24, 260}, UiPalette::kGold.WithAlpha(0.45f));
    ray.raycastTarget = false;
    ray.gameObject().localRotation = 180.f * static_cast<float>(i) / kRays;
  }
  ShapeStyle level;
  level.fill = UiPalette::kGold;
  level.fillBottom = UiPalette::kGoldDark;
  level.stroke = Color::White();
  level.strokeWidth = 6;
  level.shadow = 6;
  ShapeStyle chapter = level;
  chapter.fill = UiPalette::kRibbon;
  chapter.fillBottom = UiPalette::kRibbonDark;
  engine::Image& badge = UiFactory::Disc(burst, "CompletedImage", {0, 0}, 170, level);
  UiFactory::Text(badge.gameObject(), "Star", {0, -4}, {170, 170}, "★", 110, Color::White(), true);
  controller.completion.completedImage = &badge.gameObject();
  controller.completion.completedType = {level, chapter};
}

// The chapter's chest: pressed, it opens (rewards/daily_bonus.cpp) and the open chest with its coins
// takes its place.
void BuildChest(GameManager& controller, GameObject& parent) {
  GameObject& chest =
      UiFactory::Picture(parent, CompletedPanelView::kChapterChest, {0, 35}, {220, 170}, "chest_closed").gameObject();
  // Small enough to sit between the chapter's line and its button.
  chest.localScale = {0.75f, 0.75f};
  GameObject* self = &chest;
  chest.AddComponent<engine::Button>().AddListener(
      [&controller, self] { controller.StartCoroutine(controller.dailyBonus.OpenRandomChest(*self)); });
  controller.dailyBonus.chapterChest = &chest;

  // The open chest: the lid thrown back over a heap of coins.
  engine::Image& open = UiFactory::Picture(parent, "ChapterChestOpen", {0, 35}, {220, 170}, "chest_open");
  open.raycastTarget = false;
  open.gameObject().localScale = chest.localScale;
  open.gameObject().SetActive(false);
  controller.dailyBonus.mainChestOpen = &open.gameObject();
  controller.dailyBonus.chapterCompletedReward =
      &UiFactory::Text(parent, "ChapterReward", {170, 35}, {130, 60}, "", 40, UiPalette::kGoldDark, true);
}

// The coins a video pays, and the button that plays it; shown only when a video can be offered.
void BuildVideoOffer(GameManager& controller, GameObject& level) {
  engine::Label& text = UiFactory::LabelledButton(level, CompletedPanelView::kVideoOffer, {0, 160}, kButtonSize,
                                                  UiPalette::kRibbon, UiPalette::kRibbonDark, "");
  // Read from the right: what it does, then what it pays.
  text.gameObject().localPosition = {40, 0};
  text.gameObject().size = {190, 60};
  text.style.size = 30;
  GameObject& button = *text.gameObject().parent();
  UiFactory::Coin(button, "Coin", {-112, 0}, 40);
  engine::Label& coins = UiFactory::Text(button, "Coins", {-68, 0}, {48, 50}, "", 30, UiPalette::kGold, true);
  auto& offer = button.AddComponent<ItemScript>();
  offer.textUI = &text;
  offer.mainTextUI = &coins;
  auto& connect = button.AddComponent<GameConnect>();
  UiFactory::ButtonOf(text).AddListener([&connect] { connect.OnCompletedLevelVideoAds(); });
  button.SetActive(false);
  controller.levelAds.completedGameVideoAds = &offer;
}
}  // namespace

void CompletedPanelView::Build(GameManager& controller, GameObject& canvas) {
  GameObject& root = UiFactory::DimmedPanel(canvas, kPanel);
  controller.completion.completedAudio = &root.AddComponent<engine::SoundSource>();
  GameObject& frame = UiFactory::Box(root, "Frame", {0, 0}, kFrameSize, UiFactory::Paper(40)).gameObject();
  UiFactory::Text(frame, "Heading", {0, -310}, {540, 90}, ScreenText::Of("آفرین!"), 64, UiPalette::kRibbonDark,
                  true);
  BuildStarBurst(controller, frame);

  // A level's own line under the rays, and its button; a chapter end shows its own instead.
  GameObject& level = UiFactory::Node(frame, "LevelCompleted", {0, 0}, kFrameSize);
  controller.completion.levelCompletedText =
      &UiFactory::Text(level, "LevelText", {0, 75}, {540, 60}, "", 40, UiPalette::kInk, true);
  UiFactory::ActionButton(level, kNextLevel, {0, 260}, kButtonSize, UiPalette::kGreen, UiPalette::kGreenDark,
                          ScreenText::Of("مرحله بعد"))
      .AddListener([&controller] { controller.completion.NextMainLevels(); });
  controller.completion.levelCompletedButton = &level;
  BuildVideoOffer(controller, level);

  // Under the rays: its line, the chest, then its button, lower than the level's for the room.
  GameObject& chapter = UiFactory::Node(frame, kChapterPanel, {0, 130}, {560, 460});
  UiFactory::Text(chapter, "ChapterText", {0, -68}, {540, 60}, ScreenText::Of("فصل تمام شد!"), 40, UiPalette::kInk,
                  true);
  BuildChest(controller, chapter);
  UiFactory::ActionButton(chapter, kNextChapter, {0, 170}, kButtonSize, UiPalette::kGreen, UiPalette::kGreenDark,
                          ScreenText::Of("ادامه"))
      .AddListener([&controller] { controller.completion.NextMainLevels(); });
  chapter.SetActive(false);
  controller.completion.chapterCompletedPanel = &chapter;

  // Under the frame, asked for each time the panel opens.
  auto& request = root.AddComponent<NativeRequestAd>();
  request.NativeAd = &NativeCardView::Build(root, {0, 540}, {"LevelCompleted", "zone-native-level", "placement-native-level"},
                                            {.StandardAd = false, .RunStartup = false, .OfflineSupport = true});
  request.Setting.RequestAd = true;

  root.SetActive(false);
  controller.completion.completedPanel = &root;
}
