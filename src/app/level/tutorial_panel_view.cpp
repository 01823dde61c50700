#include "app/level/tutorial_panel_view.h"

#include <iterator>
#include <string>

#include "core/screen_text.h"
#include "framework/ui_factory.h"
#include "level/game_manager.h"
#include "platform/engine/backend.h"

using engine::Color;
using engine::GameObject;

namespace {
struct TutorialText {
  const char* title;
  const char* text;
};

// The others are not used.
constexpr TutorialText kTutorials[] = {
    {"چطور بازی کنیم؟",
     "انگشتت را بدون برداشتن از روی حروف دایره بکش تا کلمه بسازی.\nهر کلمه‌ی درست در جدول بالا می‌نشیند."},
    {},
    {"کتاب کلمات",
     "کلمه‌های درستی که در جدول نیستند در کتاب کلمات جمع می‌شوند.\nکتاب که پر شود سکه می‌گیری!"},
    {},
    {"راهنمایی رایگان", "با دیدن یک ویدیوی کوتاه، یک راهنمایی رایگان بگیر!"},
    {"چالش روزانه",
     "تا زمان تمام نشده کلمه بساز؛ کلمه‌ی بلندتر امتیاز بیشتری دارد.\nبه هدف برسی، نیمه دوم شروع می‌شود!"},
};

GameObject& BuildTutorial(GameManager& controller, GameObject& canvas, int index) {
  GameObject& panel = UiFactory::Fill(canvas, TutorialPanelView::kPanelPrefix + std::to_string(index), {0, 0},
                                      {engine::kCanvasWidth, engine::kCanvasHeight}, Color::Black().WithAlpha(0.6f))
                          .gameObject();
  UiFactory::Card(panel, "Card", {0, -60}, {600, 420}, UiPalette::kPaper);
  UiFactory::Text(panel, "Title", {0, -220}, {560, 70}, ScreenText::Of(kTutorials[index].title), 44,
                  UiPalette::kRibbon, true);
  UiFactory::Text(panel, "Text", {0, -80}, {540, 220}, ScreenText::Of(kTutorials[index].text), 32, UiPalette::kInk);
  UiFactory::ActionButton(panel, TutorialPanelView::kClose, {0, 70}, {240, 84}, UiPalette::kGreen,
                          UiPalette::kGreenDark, ScreenText::Of("فهمیدم"))
      .AddListener([&controller, &panel, index] {
        if (index == static_cast<int>(GameManager::kChallengeTutorial)) {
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

void TutorialPanelView::Build(GameManager& controller, GameObject& canvas) {
  controller.tutorialsPanel.assign(std::size(kTutorials), nullptr);
  for (int index : {0, 2, 4, static_cast<int>(GameManager::kChallengeTutorial)})
    controller.tutorialsPanel[index] = &BuildTutorial(controller, canvas, index);
}
