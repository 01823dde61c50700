/*
 * Builds three hidden pieces over the level screen and stores pointers to them in the controller:
 * a message bubble, the end panel for a level or a chapter, and the rating panel. The controller
 * shows them and fills in their empty texts later; the buttons call back into it through
 * NextMainLevels and RateTheGame. The handlers hold the controller by reference, so it has to
 * outlive the panels. Word checking is set up last, when these pointers are in place.
 */
#include "app/level_panels.h"

#include "core/item_script.h"
#include "framework/ui_factory.h"
#include "level/game_manager.h"
#include "platform/engine/animator.h"
#include "platform/engine/backend.h"
#include "platform/engine/button.h"
#include "platform/engine/sound_source.h"

using engine::Color;
using engine::GameObject;
using engine::ShapeStyle;
using engine::Vec2;

namespace {
// Above the word bubble of the circle.
constexpr Vec2 kAlarmPosition{0, -40};
constexpr Vec2 kFrameSize{600, 760};
constexpr Vec2 kButtonSize{300, 96};
constexpr int kRays = 12;
constexpr Color kNight = Color::Hex(0x231845);
constexpr Color kWood = Color::Hex(0x9A5B2E);
constexpr Color kWoodDark = Color::Hex(0x6E3C1A);

// Returns the root still active, so the caller fills it and then hides it. The shade is a child
// beside the later content and not its parent; being made first, it stays behind the frame.
GameObject& Dimmed(GameObject& canvas, const std::string& name) {
  GameObject& root = UiFactory::Node(canvas, name, {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight});
  // Catches the touches meant for the screen below.
  UiFactory::Fill(root, "Dim", {0, 0}, root.size, Color::Black().WithAlpha(0.6f));
  root.AddComponent<engine::Animator>();
  return root;
}

GameObject& Paper(GameObject& parent, Vec2 size) {
  const ShapeStyle paper = UiFactory::Paper(40);
  return UiFactory::Box(parent, "Frame", {0, 0}, size, paper).gameObject();
}

engine::Button& Action(GameObject& parent, const std::string& name, Vec2 at, Color top, Color bottom,
                       const std::string& text) {
  return UiFactory::ButtonOf(UiFactory::LabelledButton(parent, name, at, kButtonSize, top, bottom, text));
}

// The bubble takes no touches, so a swipe that passes under it is not blocked. The controller
// keeps the ItemScript and not the object, and reaches the text through textUI.
void BuildAlarm(GameManager& controller, GameObject& canvas) {
  ShapeStyle pill;
  pill.fill = kNight.WithAlpha(0.92f);
  pill.radius = 40;
  pill.shadow = 4;
  engine::Image& back = UiFactory::Box(canvas, "AlarmBubble", kAlarmPosition, {620, 80}, pill);
  back.raycastTarget = false;
  GameObject& bubble = back.gameObject();
  auto& alarm = bubble.AddComponent<ItemScript>();
  alarm.textUI = &UiFactory::Text(bubble, "AlarmText", {0, -2}, {590, 76}, "", 32, Color::White(), true);
  bubble.AddComponent<engine::Animator>();
  bubble.SetActive(false);
  controller.alreadyWordAlarm = &alarm;
}

// Gold rays behind the badge whose picture tells a level from a chapter.
void BuildStarBurst(GameManager& controller, GameObject& frame) {
  GameObject& burst = UiFactory::Node(frame, "StarBurst", {0, -110}, {280, 280});
  // Each bar is centred on the badge and sticks out on both sides, so half a turn is enough: 12
  // bars in steps of 15 degrees give 24 tips. Over a full turn, bar 6 would stand at 180 degrees
  // and cover bar 0.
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
  // Copied once the stroke and shadow are set, so that the two badges differ in their fill colours
  // alone.
  ShapeStyle chapter = level;
  chapter.fill = UiPalette::kRibbon;
  chapter.fillBottom = UiPalette::kRibbonDark;
  // The badge starts in the level's look; a chapter end needs the second style applied to it.
  engine::Image& badge = UiFactory::Disc(burst, "CompletedImage", {0, 0}, 170, level);
  UiFactory::Text(badge.gameObject(), "Star", {0, -4}, {170, 170}, "★", 110, Color::White(), true);
  controller.completedImage = &badge.gameObject();
  // The order counts: the level's style first, the chapter's second.
  controller.completedType = {level, chapter};
}

// A closed chest: its opening belongs to the chapter rewards.
void BuildChest(GameObject& parent) {
  // Scaled by 0.75 around its centre at 35, the chest runs from about -25 to 99. The chapter's
  // line ends at -38 and its button starts at 122; at full size the chest would reach -45 and
  // touch the line's box.
  GameObject& chest = UiFactory::Node(parent, "Chest", {0, 35}, {220, 170});
  // Small enough to sit between the chapter's line and its button.
  chest.localScale = {0.75f, 0.75f};
  ShapeStyle wood;
  wood.fill = kWood;
  wood.fillBottom = kWoodDark;
  wood.stroke = kWoodDark;
  wood.strokeWidth = 5;
  wood.radius = 14;
  wood.shadow = 6;
  UiFactory::Box(chest, "Body", {0, 30}, {220, 110}, wood);
  // The lid shares the wood's colours with rounder corners. It ends at -10 while the body starts
  // at -25, so the two overlap by 15 units.
  ShapeStyle lid = wood;
  lid.radius = 30;
  UiFactory::Box(chest, "Lid", {0, -45}, {230, 70}, lid);
  // Covers the lid's lower edge, from -17 to -3. It has to come after the body and the lid to be
  // seen, and the lock after it for the same reason.
  UiFactory::Fill(chest, "Band", {0, -10}, {230, 14}, UiPalette::kGoldDark);
  ShapeStyle lock;
  lock.fill = UiPalette::kGold;
  lock.stroke = UiPalette::kGoldDark;
  lock.strokeWidth = 3;
  lock.radius = 6;
  UiFactory::Box(chest, "Lock", {0, -8}, {40, 48}, lock);
}

// Level and chapter share the frame, heading and badge, but each has its own node with a line and
// a button. The chapter's node starts hidden and the level's does not, so the panel shows the
// level's version unless the two are switched.
void BuildCompleted(GameManager& controller, GameObject& canvas) {
  GameObject& root = Dimmed(canvas, "CompletedPanel");
  controller.completedAudio = &root.AddComponent<engine::SoundSource>();
  GameObject& frame = Paper(root, kFrameSize);
  UiFactory::Text(frame, "Heading", {0, -310}, {540, 90}, "آفرین!", 64, UiPalette::kRibbonDark, true);
  BuildStarBurst(controller, frame);

  // A level's own line under the rays, and its button; a chapter end shows its own instead.
  GameObject& level = UiFactory::Node(frame, "LevelCompleted", {0, 0}, kFrameSize);
  // Left empty here; the controller fills it through this pointer.
  controller.levelCompletedText = &UiFactory::Text(level, "LevelText", {0, 75}, {540, 60}, "", 40, UiPalette::kInk, true);
  engine::Button& next =
      Action(level, "NextLevelButton", {0, 260}, UiPalette::kGreen, UiPalette::kGreenDark, "مرحله بعد");
  next.AddListener([&controller] { controller.NextMainLevels(); });
  // Holds the whole level node and not just its button, so switching it off also hides the level's
  // line.
  controller.levelCompletedButton = &level;

  // Under the rays: its line, the chest, then its button, lower than the level's for the room.
  GameObject& chapter = UiFactory::Node(frame, "ChapterCompletedPanel", {0, 130}, {560, 460});
  UiFactory::Text(chapter, "ChapterText", {0, -68}, {540, 60}, "فصل تمام شد!", 40, UiPalette::kInk, true);
  BuildChest(chapter);
  engine::Button& onward =
      Action(chapter, "NextChapterButton", {0, 170}, UiPalette::kGreen, UiPalette::kGreenDark, "ادامه");
  onward.AddListener([&controller] { controller.NextMainLevels(); });
  chapter.SetActive(false);
  controller.chapterCompletedPanel = &chapter;

  root.SetActive(false);
  controller.completedPanel = &root;
}

// Both answers go to one coroutine, told apart by its argument. It has to be started through
// StartCoroutine, and the handlers leave the panel open.
void BuildRating(GameManager& controller, GameObject& canvas) {
  GameObject& root = Dimmed(canvas, "GameRatePanel");
  GameObject& frame = Paper(root, {600, 420});
  UiFactory::Text(frame, "RateTitle", {0, -130}, {540, 70}, "از بازی لذت می‌برید؟", 42, UiPalette::kRibbonDark, true);
  UiFactory::Text(frame, "RateStars", {0, -40}, {540, 90}, "★★★★★", 64, UiPalette::kGoldDark, true);
  engine::Button& rate = Action(frame, "RateButton", {150, 120}, UiPalette::kGreen, UiPalette::kGreenDark, "امتیاز می‌دهم");
  rate.AddListener([&controller] { controller.StartCoroutine(controller.RateTheGame(true)); });
  engine::Button& later = Action(frame, "RateLaterButton", {-150, 120}, UiPalette::kRed, UiPalette::kRedDark, "بعدا");
  later.AddListener([&controller] { controller.StartCoroutine(controller.RateTheGame(false)); });
  root.SetActive(false);
  controller.gameRatePanel = &root;
}
}  // namespace

void LevelPanels::Build(GameManager& controller, GameObject& canvas) {
  BuildAlarm(controller, canvas);
  BuildCompleted(controller, canvas);
  BuildRating(controller, canvas);
  // Stays after the three builders, so that the alarm and both panels are already assigned when it
  // runs.
  controller.SetupWordCheck();
}
