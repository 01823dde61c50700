/*
 * Assembles the level screen in one pass and hands the controller pointers to the parts it will
 * later fill, show or animate. Data goes from the controller to the labels and panels through
 * those pointers; control comes back through button listeners that call its methods. The order of
 * the calls in Build matters twice over: the controller has to exist before any builder is given
 * it, and objects added to the canvas later cover the earlier ones.
 */
#include "app/level_scene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/answer_grid.h"
#include "app/coin_counter.h"
#include "app/letter_circle.h"
#include "app/level_panels.h"
#include "app/message_panel.h"
#include "app/word_book.h"
#include "core/game_center.h"
#include "core/item_script.h"
#include "core/message_script.h"
#include "framework/ui_factory.h"
#include "level/game_manager.h"
#include "platform/engine/animator.h"
#include "platform/engine/backend.h"
#include "platform/engine/scene.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Positions count from the middle of the parent and y grows downwards, so a negative value lies
// above the centre.
constexpr float kTopBarY = -570;
// Beside the letter circle, opposite the rearrange button.
constexpr Vec2 kHintButton{-275, 520};
// Sits 100 above the hint button. With half heights of 48 and 36 (the free button is 72 high) that
// leaves a gap of 16, so a taller button here needs a new offset.
constexpr Vec2 kFreeHintButton{-275, 420};
constexpr Vec2 kButtonSize{120, 96};

// An entry written as {} leaves both pointers null, so only the filled entries may be given to
// BuildTutorial, which passes the two strings straight on to the labels.
struct TutorialText {
  const char* title;
  const char* text;
};

// Tutorials 0, 2 and 4 of the level start; the others are not used.
constexpr TutorialText kTutorials[] = {
    {"چطور بازی کنیم؟",
     "انگشتت را بدون برداشتن از روی حروف دایره بکش تا کلمه بسازی.\nهر کلمه‌ی درست در جدول بالا می‌نشیند."},
    {},
    {"کتاب کلمات",
     "کلمه‌های درستی که در جدول نیستند در کتاب کلمات جمع می‌شوند.\nکتاب که پر شود سکه می‌گیری!"},
    {},
    {"راهنمایی رایگان", "با دیدن یک ویدیوی کوتاه، یک راهنمایی رایگان بگیر!"},
};

// Clips are registered by name with the Animator class, not with one object, so a second build of
// the level screen finds the clip already there and returns early.
void RegisterGuessWord() {
  if (engine::Animator::HasClip("GuessWord")) return;
  engine::AnimationClip pulse;
  pulse.duration = 0.9f;
  // Two beats, back to the resting size.
  pulse.apply = [](GameObject& o, const engine::AnimationClip::Pose& start, float t) {
    // Over t from 0 to 1 the sine makes one full turn and its absolute value two humps: the factor
    // is 1 at t = 0, 0.5 and 1, and 1.18 at t = 0.25 and 0.75.
    const float beat = 1 + 0.18f * std::abs(std::sin(2 * std::numbers::pi_v<float> * t));
    // Scaled from the pose at the start of the clip, not from the current scale; otherwise the
    // growth would multiply from frame to frame.
    o.localScale = {start.scale.x * beat, start.scale.y * beat};
  };
  engine::Animator::RegisterClip("GuessWord", std::move(pulse));
}

void BuildTopBar(GameManager& controller, GameObject& canvas) {
  CoinCounter::Build(controller, canvas);
  engine::Label& level = UiFactory::Text(canvas, "LevelNumber", {0, kTopBarY}, {300, 70}, "", 44, Color::White(), true);
  // The label starts empty; the controller writes the number through this pointer.
  controller.levelNumberText = &level;
  engine::Label& menu = UiFactory::LabelledButton(canvas, "MenuButton", {280, kTopBarY}, {130, 72}, UiPalette::kRibbon,
                                                  UiPalette::kRibbonDark, "منو");
  // The listener keeps a reference to the controller, so the controller must live as long as the
  // button. Build puts both in the same scene.
  UiFactory::ButtonOf(menu).AddListener([&controller] { controller.PreviousPage(); });
}

void BuildSideButtons(GameManager& controller, GameObject& canvas) {
  engine::Label& hint = UiFactory::LabelledButton(canvas, "HintButton", kHintButton, kButtonSize, UiPalette::kGreen,
                                                  UiPalette::kGreenDark, "راهنما");
  // Moves the caption up from the middle of the button to make room for the price, which sits at y
  // = 26 below it.
  hint.gameObject().localPosition = {0, -14};
  // LabelledButton returns the caption; the button itself is the caption's parent. The price, the
  // item and the animator go on the parent so that they belong to the whole button.
  GameObject& hintButton = *hint.gameObject().parent();
  engine::Label& price = UiFactory::Text(hintButton, "HintPrice", {0, 26}, {kButtonSize.x, 36}, "", 28,
                                         UiPalette::kGold, true);
  auto& item = hintButton.AddComponent<ItemScript>();
  item.mainTextUI = &price;
  controller.hintOffer = &item;
  // With the animator on the button object, a scale clip such as GuessWord moves the caption and
  // the price together with the face.
  controller.guessWordEffect = &hintButton.AddComponent<engine::Animator>();
  UiFactory::ButtonOf(hint).AddListener([&controller] { controller.DisplayAWord(); });

  // Coins for hints by watching a video; shown only while a video can be offered.
  engine::Label& free = UiFactory::LabelledButton(canvas, "FreeHintButton", kFreeHintButton, {120, 72},
                                                  UiPalette::kGold, UiPalette::kGoldDark, "▶ رایگان");
  GameObject& freeButton = *free.gameObject().parent();
  UiFactory::ButtonOf(free).AddListener([&controller] { controller.FreeHints(); });
  // Starts hidden; the controller gets the button object itself, not its caption, so switching it
  // takes the face and the text together.
  freeButton.SetActive(false);
  controller.freeHintsButton = &freeButton;
}

// Builds one tutorial as a dimmed full-screen panel with its card and close button, and returns it
// hidden. The index must be that of a filled entry in kTutorials.
GameObject& BuildTutorial(GameManager& controller, GameObject& canvas, int index) {
  GameObject& panel = UiFactory::Fill(canvas, "Tutorial_" + std::to_string(index), {0, 0},
                                      {engine::kCanvasWidth, engine::kCanvasHeight}, Color::Black().WithAlpha(0.6f))
                          .gameObject();
  UiFactory::Card(panel, "Card", {0, -60}, {600, 420}, UiPalette::kPaper);
  UiFactory::Text(panel, "Title", {0, -220}, {560, 70}, kTutorials[index].title, 44, UiPalette::kRibbon, true);
  UiFactory::Text(panel, "Text", {0, -80}, {540, 220}, kTutorials[index].text, 32, UiPalette::kInk);
  engine::Label& close = UiFactory::LabelledButton(panel, "Close", {0, 70}, {240, 84}, UiPalette::kGreen,
                                                   UiPalette::kGreenDark, "فهمیدم");
  // Capturing the local reference binds to the panel object itself, so the listener stays valid
  // after this function returns, as long as the scene keeps the panel.
  UiFactory::ButtonOf(close).AddListener([&controller, &panel] {
    panel.SetActive(false);
    controller.CloseWindows(false);
  });
  panel.SetActive(false);
  return panel;
}

// The board's own indicator, and the top one that covers the whole screen and takes every touch while
// the game waits on something outside it (an ad, the network).
void BuildLoadingPanels(GameManager& controller, GameObject& canvas) {
  // Covers only its own 180 by 180 card, unlike the top panel, which fills the canvas. The
  // controller holds the two separately and can show either one.
  GameObject& board =
      UiFactory::Card(canvas, "LoadingPanel", {0, -250}, {180, 180}, Color::Black().WithAlpha(0.5f)).gameObject();
  UiFactory::Spinner(board, "Spinner", {0, 0}, 110);
  board.SetActive(false);
  controller.loadingPanel = &board;

  GameObject& top = UiFactory::Fill(canvas, "LoadingTopPanel", {0, 0}, {engine::kCanvasWidth, engine::kCanvasHeight},
                                    Color::Black().WithAlpha(0.55f))
                        .gameObject();
  UiFactory::Spinner(top, "Spinner", {0, -40}, 140);
  UiFactory::Text(top, "Text", {0, 90}, {500, 70}, "لطفا صبر کنید…", 36, Color::White(), true);
  top.SetActive(false);
  controller.loadingTopPanel = &top;
}

}  // namespace

void LevelScene::Build(engine::Scene& scene) {
  // Comes first so that the clip is known before the hint button's animator exists.
  RegisterGuessWord();
  GameObject& canvas = UiFactory::Canvas(scene);
  auto& controller = scene.CreateObject("GameManager").AddComponent<GameManager>();
  controller.mainMenu = false;

  BuildTopBar(controller, canvas);
  AnswerGrid::Build(controller, canvas);
  LetterCircle::Build(controller, canvas);
  BuildSideButtons(controller, canvas);

  engine::Label& version = UiFactory::Text(canvas, "VersionText", {0, 592}, {420, 70}, "", 18,
                                           Color::White().WithAlpha(0.6f));
  controller.lastVersionText = &version;

  // The end-of-level panels cover the word book.
  WordBook::Build(controller, canvas);
  LevelPanels::Build(controller, canvas);

  // Keeps the list as long as kTutorials, so a tutorial's number is also its index here. Entries 1
  // and 3 stay null and need a check before use.
  controller.tutorialsPanel.assign(std::size(kTutorials), nullptr);
  for (int index : {0, 2, 4}) controller.tutorialsPanel[index] = &BuildTutorial(controller, canvas, index);

  // Added after the tutorials, so a message can appear over an open one.
  auto& messages = canvas.AddComponent<MessageScript>();
  messages.messagePanel = &MessagePanel::Build(canvas);
  // Stays the last call: the top loading panel has to lie over everything else on the canvas, the
  // message panel included.
  BuildLoadingPanels(controller, canvas);
}
