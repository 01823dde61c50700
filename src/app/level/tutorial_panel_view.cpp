/*
 * Builds the tutorial cards from a table of texts and layouts and stores the panels, hidden, in
 * controller.levelStartUp.tutorialsPanel. A tutorial's index is the same in the table, in the
 * panel's name and in that list, so entries cannot be moved without changing the code that uses
 * the numbers. The close button depends on the index as well: the challenge tutorial goes on to
 * start the challenge, while the others just close.
 */
#include "app/level/tutorial_panel_view.h"

#include <iterator>
#include <string>

#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "platform/engine/backend.h"
#include "platform/engine/label.h"
#include "screen/game_manager.h"

using engine::Color;
using engine::GameObject;

namespace {
// Canvas units from the canvas centre, y down.
struct TutorialLayout {
  // Here card, title, text and button are the vertical centres of those parts. The centred card,
  // at -60 and 420 high, runs from -270 to 150.
  float width, card, cardHeight, title, text, textHeight, button;
  float titleSize, textSize, buttonTextSize;
  engine::Vec2 buttonSize;
  float dim;  // the screen's shade around the card
};

// Over the middle of the screen.
constexpr TutorialLayout kCentred{600, -60, 420, -220, -80, 220, 70, 44, 32, 32, {240, 84}, 0.6f};
// The swipe tutorial opens over a full circle and speaks of it and of the rows above: it keeps to the band
// between the first level's four rows and the circle.
constexpr TutorialLayout kBetweenRowsAndCircle{690, 6, 196, -66, -10, 76, 64, 30, 22, 26, {180, 50}, 0.2f};

struct TutorialText {
  // Both strings are null in an empty entry, so such an entry must not be built. The layout is a
  // reference and needs an object that lives as long as the table, as the two constants above do.
  const char* title;
  const char* text;
  const TutorialLayout& layout = kCentred;
};

// The others are not used.
constexpr TutorialText kTutorials[] = {
    {"چطور بازی کنیم؟",
     "انگشتت را بدون برداشتن از روی حروف دایره بکش تا کلمه بسازی.\nهر کلمه‌ی درست در جدول بالا می‌نشیند.",
     kBetweenRowsAndCircle},
    {},
    {"کتاب کلمات",
     "کلمه‌های درستی که در جدول نیستند در کتاب کلمات جمع می‌شوند.\nکتاب که پر شود سکه می‌گیری!"},
    {},
    {"راهنمایی رایگان", "با دیدن یک ویدیوی کوتاه، یک راهنمایی رایگان بگیر!"},
    {"چالش روزانه",
     "تا زمان تمام نشده کلمه بساز؛ کلمه‌ی بلندتر امتیاز بیشتری دارد.\nبه هدف برسی، نیمه دوم شروع می‌شود!"},
};

// The parts are children of the full-canvas panel and not of the card, so that the layout's
// numbers count from the canvas centre.
GameObject& BuildTutorial(GameManager& controller, GameObject& canvas, int index) {
  const TutorialText& tutorial = kTutorials[index];
  const TutorialLayout& layout = tutorial.layout;
  GameObject& panel = UiFactory::Fill(canvas, TutorialPanelView::kPanelPrefix + std::to_string(index), {0, 0},
                                      {engine::kCanvasWidth, engine::kCanvasHeight}, Color::Black().WithAlpha(layout.dim))
                          .gameObject();
  const float width = layout.width;
  UiFactory::Card(panel, "Card", {0, layout.card}, {width, layout.cardHeight}, UiPalette::kPaper);
  UiFactory::Text(panel, "Title", {0, layout.title}, {width - 40, layout.titleSize * 1.5f},
                  ScreenText::Of(tutorial.title), layout.titleSize, UiPalette::kRibbon, true);
  UiFactory::Text(panel, "Text", {0, layout.text}, {width - 40, layout.textHeight}, ScreenText::Of(tutorial.text),
                  layout.textSize, UiPalette::kInk);
  engine::Label& close = UiFactory::LabelledButton(panel, TutorialPanelView::kClose, {0, layout.button},
                                                   layout.buttonSize, UiPalette::kGreen, UiPalette::kGreenDark,
                                                   ScreenText::Of("فهمیدم"));
  close.style.size = layout.buttonTextSize;
  // The index is captured by value because the parameter is gone when the button is pressed; the
  // panel and the controller are captured by reference and must still exist then.
  UiFactory::ButtonOf(close).AddListener([&controller, &panel, index] {
        // This branch returns before the panel is hidden or CloseWindows runs, so both are left to
        // the challenge's start.
        if (index == static_cast<int>(LevelStartUp::kChallengeTutorial)) {
          controller.challengePlay.StartChallengeAfterTutorial();
          return;
        }
        panel.SetActive(false);
        controller.CloseWindows(false);
      });
  panel.SetActive(false);
  return panel;
}
}  // namespace

// The list gets its full size first, so that the writes by index below stay in range. Slots that
// are not built stay null. The challenge's index must also name a filled entry of the table.
void TutorialPanelView::Build(GameManager& controller, GameObject& canvas) {
  controller.levelStartUp.tutorialsPanel.assign(std::size(kTutorials), nullptr);
  for (int index : {0, 2, 4, static_cast<int>(LevelStartUp::kChallengeTutorial)})
    controller.levelStartUp.tutorialsPanel[index] = &BuildTutorial(controller, canvas, index);
}
